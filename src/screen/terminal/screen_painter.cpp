/*
 * Turns the screen grid into terminal control strings, sending only the cells that differ from
 * those in shown_. The painter also remembers the attribute, character set, cursor position and
 * cursor shape it last sent, with -1 for unknown, and leaves out whatever is already in force.
 * Everything is appended to out, so the caller must send that text whole and in order, or the
 * remembered state no longer matches the terminal.
 */
#include "screen/terminal/screen_painter.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "screen/cp437.h"

namespace tolvek {

namespace {

constexpr int CURSOR_HIDDEN = 0, CURSOR_NORMAL = 1, CURSOR_BLOCK = 2;

// DECSCUSR shapes: 0 the terminal's own default, 2 a steady block.
constexpr int SHAPE_DEFAULT = 0, SHAPE_BLOCK = 2;

// The words of text in lines of at most width characters; a word longer
// than a line fills lines of its own.
std::vector<std::string> wrap_words(std::string_view text, int width) {
  std::vector<std::string> lines;
  // With no room the loop that splits long words would never shorten the word, and a negative
  // width would turn into a huge size.
  if (width < 1) return lines;
  const auto room = static_cast<size_t>(width);
  std::string line;
  for (size_t at = 0; at < text.size();) {
    const size_t end = std::min(text.find(' ', at), text.size());
    std::string_view word = text.substr(at, end - at);
    at = end + 1;
    // At width 8, "Please make it larger." gives "Please", "make it" and "larger.": "make" would
    // need 6 + 1 + 4 = 11 columns, while "make it" needs 7.
    if (!line.empty() && line.size() + 1 + word.size() > room) lines.push_back(std::exchange(line, {}));
    if (!line.empty()) line += ' ';
    // Runs only with an empty line, as a word that did not fit beside others has just pushed them
    // out. At width 3, "larger." becomes "lar", "ger" and ".".
    while (line.size() + word.size() > room) {
      const size_t part = room - line.size();
      line += word.substr(0, part);
      word.remove_prefix(part);
      lines.push_back(std::exchange(line, {}));
    }
    line += word;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// Handles glyphs below 0x10000, which need three bytes at most: 0x2500 becomes E2 94 80.
void append_utf8(char32_t glyph, std::string& out) {
  if (glyph < 0x80) {
    out += static_cast<char>(glyph);
  } else if (glyph < 0x800) {
    out += static_cast<char>(0xC0 | (glyph >> 6));
    out += static_cast<char>(0x80 | (glyph & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (glyph >> 12));
    out += static_cast<char>(0x80 | ((glyph >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (glyph & 0x3F));
  }
}

ColourMode colour_mode(const TerminfoEntry& terminfo, bool no_color) {
  // Foreground and background must come from the same pair of capabilities; half of each does not
  // count as colour.
  const bool can_set = (!terminfo.string("setaf").empty() && !terminfo.string("setab").empty()) ||
                       (!terminfo.string("setf").empty() && !terminfo.string("setb").empty());
  const int colours = terminfo.number("colors");
  if (no_color || !can_set || colours < 8) return ColourMode::MONOCHROME;
  return colours >= 16 ? ColourMode::SIXTEEN : ColourMode::EIGHT;
}

}  // namespace

PaintCapabilities paint_capabilities(const TerminfoEntry& terminfo, bool utf8, bool no_color) {
  PaintCapabilities caps;
  caps.colours = colour_mode(terminfo, no_color);
  caps.utf8 = utf8;
  caps.clear_screen = terminfo.string("clear");
  caps.cursor_address = terminfo.string("cup");
  // Every cell and every notice line is placed through this string, so there is no painting
  // without it.
  if (caps.cursor_address.empty()) throw TerminalUnavailable("the terminal cannot address the cursor");
  caps.exit_attributes = terminfo.string("sgr0");
  caps.bold = terminfo.string("bold");
  caps.blink = terminfo.string("blink");
  caps.reverse = terminfo.string("rev");
  caps.set_foreground = terminfo.string("setaf");
  caps.set_background = terminfo.string("setab");
  // The pair is replaced as a whole, because setf and setaf number the colours differently and one
  // flag covers both.
  if (caps.set_foreground.empty() || caps.set_background.empty()) {
    caps.set_foreground = terminfo.string("setf");
    caps.set_background = terminfo.string("setb");
    caps.pc_colour_order = true;
  }
  if (!utf8) {
    caps.enter_line_drawing = terminfo.string("smacs");
    caps.exit_line_drawing = terminfo.string("rmacs");
    caps.enable_line_drawing = terminfo.string("enacs");
    const std::string pairs = terminfo.string("acsc");
    if (!caps.enter_line_drawing.empty()) {
      // acsc is a list of pairs: the VT100 name of a line-drawing character, then the byte that
      // draws it here. The bound skips an odd byte at the end, and the mask keeps the index within
      // 0 to 127.
      for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
        caps.line_drawing[static_cast<uint8_t>(pairs[i]) & 0x7F] = pairs[i + 1];
      }
    }
  }
  caps.hide_cursor = terminfo.string("civis");
  caps.show_cursor = terminfo.string("cnorm");
  if (const std::string shape = terminfo.string("Ss"); !shape.empty()) {
    caps.block_cursor = with_parameters(shape, SHAPE_BLOCK);
    caps.normal_cursor = with_parameters(shape, SHAPE_DEFAULT);
  } else {
    // No string to undo this is needed: show_cursor sends cnorm before any shape, and cnorm ends
    // cvvis.
    caps.block_cursor = terminfo.string("cvvis");
  }
  return caps;
}

void ScreenPainter::paint(const ScreenGrid& grid, const CursorView& cursor, std::string& out) {
  if (repaint_all_) {
    out += caps_.exit_attributes;
    out += caps_.clear_screen;
    attribute_ = line_drawing_ = row_ = column_ = -1;
  }
  for (int r = 0; r < SCREEN_ROWS; ++r) {
    for (int c = 0; c < SCREEN_COLUMNS; ++c) {
      const Cell& cell = grid[r][c];
      if (!repaint_all_ && cell == shown_[r][c]) continue;
      // Sends nothing when the last glyph already left the cursor here, so a run of neighbouring
      // changed cells costs one cursor move.
      move_to(r, c, out);
      set_attribute(cell.attr, out);
      put_glyph(cell.ch, out);
      shown_[r][c] = cell;
      // Past the last column the terminal may wait to wrap: place it anew.
      column_ = column_ + 1 < SCREEN_COLUMNS ? column_ + 1 : -1;
    }
  }
  repaint_all_ = false;
  // Comes last, since painting cells drags the cursor along with it.
  show_cursor(cursor, out);
}

std::vector<std::string> size_notice(int rows, int columns) {
  const std::string sentences[] = {
      "Tolvek needs a terminal of 80 x 25.",
      "This one is " + std::to_string(columns) + " x " + std::to_string(rows) + ".",
      "Please make it larger.",
      "Ctrl-C twice leaves; unsaved records go to a rescue file.",
  };
  std::vector<std::string> lines;
  for (const std::string& sentence : sentences) {
    for (std::string& line : wrap_words(sentence, columns)) {
      // Lines beyond the terminal's height are dropped, as printing them would overwrite or scroll
      // the ones above.
      if (static_cast<int>(lines.size()) == rows) return lines;
      lines.push_back(std::move(line));
    }
  }
  return lines;
}

void ScreenPainter::paint_size_notice(int rows, int columns, std::string& out) {
  out += caps_.exit_attributes;
  out += caps_.clear_screen;
  attribute_ = line_drawing_ = row_ = column_ = -1;
  // The state was just set to unknown, so this does send the switch back to plain text, which the
  // notice is written in.
  set_line_drawing(false, out);
  const std::vector<std::string> lines = size_notice(rows, columns);
  for (size_t r = 0; r < lines.size(); ++r) {
    out += cursor_to(static_cast<int>(r), 0);
    out += lines[r];
  }
  row_ = column_ = -1;
  show_cursor(CursorView{false, false, 0, 0}, out);
  // The notice has replaced the cells that shown_ records, so the next paint must start from a
  // cleared screen.
  repaint_all_ = true;
}

// Leaves shown_ and repaint_all_ alone: modes and cursor are sent afresh, but unchanged cells are
// not painted again.
void ScreenPainter::forget_modes() {
  attribute_ = line_drawing_ = row_ = column_ = cursor_shown_ = -1;
}

// Does not touch the remembered state, so painting on after this text has been sent needs
// forget_modes first.
std::string ScreenPainter::reset() const {
  return caps_.exit_attributes + caps_.exit_line_drawing + caps_.show_cursor + caps_.normal_cursor;
}

std::string ScreenPainter::cursor_to(int row, int column) const {
  return with_parameters(caps_.cursor_address, row, column);
}

void ScreenPainter::move_to(int row, int column, std::string& out) {
  if (row == row_ && column == column_) return;
  out += cursor_to(row, column);
  row_ = row;
  column_ = column;
}

void ScreenPainter::set_attribute(uint8_t attribute, std::string& out) {
  if (attribute == attribute_) return;
  const TextStyle style = text_style(attribute, caps_.colours);
  // Bold, blink and reverse add up on a terminal, so the old ones are cleared first. That may also
  // end line drawing, hence the unknown state on the next line.
  out += caps_.exit_attributes;
  line_drawing_ = -1;
  if (style.bold) out += caps_.bold;
  if (style.blink) out += caps_.blink;
  if (style.reverse) out += caps_.reverse;
  // setf counts blue as 1 and red as 4, setaf the other way round, so the number is converted for
  // terminals that have only setf.
  const auto colour = [&](int ansi) {
    return caps_.pc_colour_order ? ansi_colour(ansi) + (ansi & 8) : ansi;
  };
  // A negative colour sends nothing, which leaves the terminal's own colour in place after the
  // reset above.
  if (style.foreground >= 0) out += with_parameters(caps_.set_foreground, colour(style.foreground));
  if (style.background >= 0) out += with_parameters(caps_.set_background, colour(style.background));
  attribute_ = attribute;
}

void ScreenPainter::set_line_drawing(bool on, std::string& out) {
  if (line_drawing_ == static_cast<int>(on)) return;
  out += on ? caps_.enter_line_drawing : caps_.exit_line_drawing;
  line_drawing_ = on;
}

void ScreenPainter::put_glyph(uint8_t byte, std::string& out) {
  if (caps_.utf8) {
    append_utf8(cp437_unicode(byte), out);
    return;
  }
  // Each branch settles the character set before its byte goes out: a "q" sent while line drawing
  // is on would show as a horizontal line.
  if (byte >= 0x20 && byte < 0x7F) {
    set_line_drawing(false, out);
    out += static_cast<char>(byte);
  } else if (const char drawing = cp437_line_drawing(byte); drawing && caps_.line_drawing[drawing]) {
    set_line_drawing(true, out);
    out += caps_.line_drawing[drawing];
  } else {
    set_line_drawing(false, out);
    out += cp437_ascii(byte);
  }
}

void ScreenPainter::show_cursor(const CursorView& cursor, std::string& out) {
  const bool visible = cursor.visible && cursor.row >= 0 && cursor.row < SCREEN_ROWS &&
                       cursor.column >= 0 && cursor.column < SCREEN_COLUMNS;
  const int shown = !visible ? CURSOR_HIDDEN : cursor.block ? CURSOR_BLOCK : CURSOR_NORMAL;
  // Done before the test for an unchanged shape, because the cursor can move while its shape stays
  // the same.
  if (visible) move_to(cursor.row, cursor.column, out);
  if (shown == cursor_shown_) return;
  if (shown == CURSOR_HIDDEN) {
    out += caps_.hide_cursor;
  } else {
    // The shape follows cnorm, which may itself reset the cursor's look.
    out += caps_.show_cursor;
    out += shown == CURSOR_BLOCK ? caps_.block_cursor : caps_.normal_cursor;
  }
  cursor_shown_ = shown;
}

}  // namespace tolvek
