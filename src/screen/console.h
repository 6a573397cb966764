// The one seam to the terminal. The screen layer owns an 80 x 25 grid of
// (CP437 character, PC attribute) cells and hands it to a console to show;
// keys come back as PC (character code, scan code) pairs.
#pragma once

#include <array>
#include <cstdint>

namespace tolvek {

inline constexpr int SCREEN_COLUMNS = 80;
inline constexpr int SCREEN_ROWS = 25;

struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

using ScreenGrid = std::array<std::array<Cell, SCREEN_COLUMNS>, SCREEN_ROWS>;

struct Key {
  uint8_t ch = 0;
  uint8_t scan = 0;
  bool operator==(const Key&) const = default;
};

struct CursorView {
  bool visible = true;
  bool block = false;  // a tall scan-line shape
  int row = 0;
  int column = 0;
};

// Shift-state bits, as the PC keyboard reports them.
inline constexpr uint8_t SHIFT_INSERT = 0x80;
inline constexpr uint8_t SHIFT_CAPS_LOCK = 0x40;
inline constexpr uint8_t SHIFT_NUM_LOCK = 0x20;

class Console {
 public:
  virtual ~Console() = default;

  // True when the terminal cannot show colours.
  virtual bool monochrome() const = 0;
  // Shows the grid and the cursor.
  virtual void present(const ScreenGrid& grid, const CursorView& cursor) = 0;
  // Waits for the next key. Ins flips SHIFT_INSERT before it is returned.
  virtual Key read_key() = 0;
  virtual bool key_waiting() = 0;
  virtual void flush_keys() = 0;
  virtual uint8_t shift_state() = 0;
  virtual void bell() = 0;
  // Hands the terminal to a child program in its normal mode, and takes it back.
  virtual void release_terminal() = 0;
  virtual void reclaim_terminal() = 0;
  // The next show draws every cell anew, over whatever a child left.
  virtual void redraw_all() = 0;
};

}  // namespace tolvek
