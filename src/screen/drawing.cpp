/*
 * Draws text, bars, boxes and cleared windows through the video layer, which keeps a current
 * cursor and current colours for all callers. Each operation sets the colours of a settings entry
 * first, then places the cursor and writes, so it doesn't depend on colours an earlier call left.
 * The write helpers set no colours and rely on that order.
 */
#include "screen/drawing.h"

#include <algorithm>
#include <string_view>

#include "screen/screen_settings.h"
#include "screen/video.h"

namespace tolvek {

namespace {

const ScreenSettings& settings() { return screen_settings(); }

// A clamp without branches: the fuzz build traces every comparison that
// decides one, and each piece drawn clamps its row and its column.
uint8_t cell(int value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

struct FramePieces {
  uint8_t top_left, top, top_right, left, right, bottom_left, bottom, bottom_right;
};

// The frame's horizontal character picks the whole set: 196 single lines, 205 double lines, 220
// half blocks. Another one, such as 42, serves for all eight pieces.
FramePieces frame_pieces(uint8_t f) {
  switch (f) {
    case 196: return {218, 196, 191, 179, 179, 192, 196, 217};
    case 205: return {201, 205, 187, 186, 186, 200, 205, 188};
    case 220: return {220, 220, 220, 221, 222, 223, 223, 223};
    default: return {f, f, f, f, f, f, f, f};
  }
}

struct Bar {
  int row, column, length;
};

// The stretch a bar text wipes. `column` counts just for the title, whose row is split: a text
// from column 40 on wipes 60 to 77, one before it 1 to 28.
Bar bar_for(int entry, int column) {
  switch (entry) {
    case ENTRY_MESSAGE: return {0, 29, 32};
    case ENTRY_TITLE: return column < 40 ? Bar{0, 1, 28} : Bar{0, 60, 18};
    case ENTRY_HELP: return {24, 1, 78};
    default: return {0, 1, 78};
  }
}

void use_colours(int entry) {
  set_foreground(settings().foreground(entry));
  set_background(settings().background(entry));
}

void write_at(std::string_view text, int row, int column) {
  set_cursor(cell(row), cell(column));
  write_string(text);
}

// A run of one character in the current colours: frames, bars and spans
// are drawn on every screen change.
void write_run(int row, int column, uint8_t character, int count) {
  set_cursor(cell(row), cell(column));
  // A negative count must become 0 before the cast, or it would turn into a huge size: draw_box
  // passes -1 for a box one column wide.
  write_chars(character, static_cast<size_t>(std::max(count, 0)));
}

}  // namespace

void put_text(std::string_view text, int row, int column, int entry) {
  use_colours(entry);
  write_at(text, row, column);
}

void put_text_reversed(std::string_view text, int row, int column, int entry) {
  set_foreground(settings().background(entry));
  set_background(settings().foreground(entry));
  write_at(text, row, column);
}

void fill_span(int row, int column, int count, int entry) {
  use_colours(entry);
  write_run(row, column, settings().character(entry), count);
}

void fill_chars(int row, int column, uint8_t character, int count) {
  use_colours(ENTRY_FRAME);
  write_run(row, column, character, count);
}

void put_bar_text(std::string_view text, int row, int column, int entry) {
  const Bar bar = bar_for(entry, column);
  // The bar goes first, or it would cover the text. Its row comes from the entry, not from `row`.
  fill_span(bar.row, bar.column, bar.length, entry);
  put_text(text, row, column, entry);
}

// The pieces share the frame's colours, set once for them all.
void draw_box(int top, int left, int width, int height) {
  const FramePieces p = frame_pieces(settings().character(ENTRY_FRAME));
  const int right = left + width - 1;
  use_colours(ENTRY_FRAME);
  write_run(top, left, p.top_left, 1);
  write_run(top, left + 1, p.top, width - 2);
  write_run(top, right, p.top_right, 1);
  int i = 1;
  for (; i < height - 1; ++i) {
    write_run(top + i, right, p.right, 1);
    write_run(top + i, left, p.left, 1);
  }
  // `i` is now the last row's offset: with height 5 the sides took offsets 1 to 3 and the bottom
  // goes to 4.
  write_run(top + i, left, p.bottom_left, 1);
  write_run(top + i, left + 1, p.bottom, width - 2);
  write_run(top + i, right, p.bottom_right, 1);
}

// `style` is 0 for the backdrop's look, else the fill character. 219, 177 and the help entry's
// character swap their entry's two colours; others take the label's unswapped. The order of the
// tests matters: 219 takes the label's colours even when it is also the help character.
void clear_window(int top, int left, int rows, int columns, int style) {
  const ScreenSettings& s = settings();
  uint8_t foreground, background, fill;
  if (style == 0) {
    foreground = s.foreground(ENTRY_BACKDROP);
    background = s.background(ENTRY_BACKDROP);
    fill = s.character(ENTRY_BACKDROP);
  } else if (style == 219) {
    foreground = s.background(ENTRY_LABEL);
    background = s.foreground(ENTRY_LABEL);
    fill = 219;
  } else if (style == 177) {
    foreground = s.background(ENTRY_DATA);
    background = s.foreground(ENTRY_DATA);
    fill = 177;
  } else if (style == s.character(ENTRY_HELP)) {
    foreground = s.background(ENTRY_HELP);
    background = s.foreground(ENTRY_HELP);
    fill = s.character(ENTRY_HELP);
  } else {
    foreground = s.foreground(ENTRY_LABEL);
    background = s.background(ENTRY_LABEL);
    fill = cell(style);
  }
  set_foreground(foreground);
  set_background(background);
  define_user_window(cell(top), cell(left), cell(rows), cell(columns));
  select_user_window();
  fill_window(fill, get_colors());
  select_full_screen();
}

void clear_work_area() {
  reset_screen();
  clear_window(1, 1, 22, 77, 0);
  fill_span(0, 0, 79, ENTRY_TITLE);
}

void show_please_wait() {
  init_screen();
  blink_on();
  set_cursor(0, 63);
  set_foreground(settings().foreground(ENTRY_TITLE));
  set_background(settings().background(ENTRY_TITLE));
  // These 13 characters cover columns 63 to 75, within the title row's right stretch in bar_for,
  // so a later bar text there wipes them.
  for (const char c : std::string_view(" Please Wait ")) put_char(static_cast<uint8_t>(c));
  blink_off();
  // Long work follows, with no key read to put the notice on the terminal.
  show_screen();
}

}  // namespace tolvek
