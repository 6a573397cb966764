// Brings the terminal from what it shows to a new grid and cursor, sending
// only the cells that changed.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "screen/console.h"
#include "screen/terminal/terminfo_entry.h"
#include "screen/terminal/text_style.h"

namespace tolvek {

// What drawing needs from the terminal, read from terminfo once.
struct PaintCapabilities {
  ColourMode colours = ColourMode::MONOCHROME;
  bool utf8 = false;
  std::string clear_screen, cursor_address;
  std::string exit_attributes, bold, blink, reverse;
  std::string set_foreground, set_background;
  bool pc_colour_order = false;  // setf/setb instead of setaf/setab
  std::string enter_line_drawing, exit_line_drawing, enable_line_drawing;
  std::array<char, 128> line_drawing{};  // VT100 character -> the terminal's, 0 none
  std::string hide_cursor, show_cursor, block_cursor, normal_cursor;
};

// `no_color`: the user asked for no colours.
PaintCapabilities paint_capabilities(const TerminfoEntry& terminfo, bool utf8, bool no_color);

// The lines of the notice that a terminal of rows x columns is smaller than
// the grid, wrapped to its width and as many as its rows hold.
std::vector<std::string> size_notice(int rows, int columns);

class ScreenPainter {
 public:
  explicit ScreenPainter(PaintCapabilities capabilities) : caps_(std::move(capabilities)) {}

  const PaintCapabilities& capabilities() const { return caps_; }

  // Appends to `out` what makes the terminal show `grid` and `cursor`.
  void paint(const ScreenGrid& grid, const CursorView& cursor, std::string& out);
  // Appends a notice that the terminal is smaller than the grid.
  void paint_size_notice(int rows, int columns, std::string& out);
  // The next paint clears the terminal and draws every cell.
  void repaint_all() { repaint_all_ = true; }
  // Someone else wrote to the terminal: its attributes, character set and
  // cursor are unknown, its cells are taken to be what was drawn last.
  void forget_modes();
  // Normal attributes, character set and a visible cursor of normal shape.
  std::string reset() const;
  // Moves the cursor to the cell.
  std::string cursor_to(int row, int column) const;

 private:
  void move_to(int row, int column, std::string& out);
  void set_attribute(uint8_t attribute, std::string& out);
  void set_line_drawing(bool on, std::string& out);
  void put_glyph(uint8_t byte, std::string& out);
  void show_cursor(const CursorView& cursor, std::string& out);

  PaintCapabilities caps_;
  ScreenGrid shown_{};
  bool repaint_all_ = true;
  int attribute_ = -1;     // -1: unknown
  int line_drawing_ = -1;  // -1: unknown, else 0 or 1
  int row_ = -1, column_ = -1;
  int cursor_shown_ = -1;  // -1: unknown, 0 hidden, 1 normal, 2 block
};

}  // namespace tolvek
