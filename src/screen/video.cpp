#include "screen/video.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstring>
#include <optional>
#include <utility>

#include "screen/screen_workspace.h"

namespace tolvek {

namespace {

constexpr uint8_t CURSOR_INVISIBLE = 0x20;  // bit 5 of the start line

// The screen layer's part is bound here, beside the primitives that reach
// it for every cell, so that they reach it without a call.
ScreenWorkspace* in_use = nullptr;

Console*& attached() { return screen_workspace().attached; }
std::optional<Key>& held_key() { return screen_workspace().held_key; }
Display& display() { return screen_workspace().display; }
ScreenState& state() { return screen_workspace().state; }
CursorView& cursor_view() { return screen_workspace().cursor_view; }

WindowContext& window() { return state().user_window_selected ? state().user_window : state().full_screen; }

void compute_visible_size() {
  const WindowContext& w = window();
  state().visible_columns =
      w.left >= state().screen_columns
          ? 0
          : std::min<uint8_t>(w.columns, static_cast<uint8_t>(state().screen_columns - w.left));
  state().visible_rows =
      w.top >= state().screen_rows
          ? 0
          : std::min<uint8_t>(w.rows, static_cast<uint8_t>(state().screen_rows - w.top));
}

void update_attribute(ScreenState& s) {
  s.current_attribute = static_cast<uint8_t>(s.current_colors | s.attribute_bits);
}

bool inside(const WindowContext& w) {
  return w.cursor_column < state().visible_columns && w.cursor_row < state().visible_rows;
}

bool cursor_in_window(const WindowContext& w) { return inside(w) && !state().cursor_hidden; }

// Text written moves the cursor, so the display's cursor is placed only when
// the screen is shown or its cursor read. Of the moves in between, only the
// last counts, and whether any stood in the window: a cursor moved out of
// its window keeps the shape it had there.
void note_cursor_move(const WindowContext& w) {
  ScreenWorkspace& part = screen_workspace();
  part.cursor_moved = true;
  if (!part.cursor_was_in_window) part.cursor_was_in_window = cursor_in_window(w);
}

// Everything is read before anything is stored: each byte stored could
// alias what is read, which would then be read again.
void place_cursor() {
  ScreenWorkspace& part = screen_workspace();
  if (!std::exchange(part.cursor_moved, false)) return;
  const bool was_in_window = std::exchange(part.cursor_was_in_window, false);
  const WindowContext& w = window();
  Display& shown = display();
  int row = state().screen_rows;
  int column = 0;
  uint8_t start = was_in_window ? state().cursor_start : shown.cursor_start;
  uint8_t end = was_in_window ? state().cursor_end : shown.cursor_end;
  start |= CURSOR_INVISIBLE;
  if (cursor_in_window(w)) {
    row = w.top + w.cursor_row;
    column = w.left + w.cursor_column;
    start = state().cursor_start;
    end = state().cursor_end;
  }
  const bool block = (end - (start & 0x1F)) * 2 >= state().cell_height;
  shown.cursor_row = row;
  shown.cursor_column = column;
  shown.cursor_start = start;
  shown.cursor_end = end;
  cursor_view() = CursorView{!(start & CURSOR_INVISIBLE) && row < SCREEN_ROWS, block, row, column};
}

// Four cells at a time are stored as one word: under the sanitizers each
// store is checked on its own, and text is drawn for every key.
static_assert(sizeof(Cell) == 2 && offsetof(Cell, ch) == 0 && std::endian::native == std::endian::little);

// Stores the text's bytes up to its first NUL and returns how many it stored.
size_t store_text(Cell* cells, std::string_view text, uint8_t attribute) {
  // The characters are spread between their attributes.
  const uint64_t attributes = 0x0100010001000100ULL * attribute;
  size_t i = 0;
  for (; i + 4 <= text.size(); i += 4) {
    uint32_t four;
    std::memcpy(&four, text.data() + i, sizeof four);
    if ((four - 0x01010101U) & ~four & 0x80808080U) break;  // a NUL among them
    uint64_t spread = four;
    spread = (spread | spread << 16) & 0x0000FFFF0000FFFFULL;
    spread = (spread | spread << 8) & 0x00FF00FF00FF00FFULL;
    spread |= attributes;
    std::memcpy(static_cast<void*>(cells + i), &spread, sizeof spread);
  }
  for (; i < text.size() && text[i] != '\0'; ++i) cells[i] = Cell{static_cast<uint8_t>(text[i]), attribute};
  return i;
}

void fill_cells(Cell* cells, size_t count, Cell cell) {
  const uint64_t four = 0x0001000100010001ULL * static_cast<uint64_t>(cell.ch | cell.attr << 8);
  size_t i = 0;
  for (; i + 4 <= count; i += 4) std::memcpy(static_cast<void*>(cells + i), &four, sizeof four);
  for (; i < count; ++i) cells[i] = cell;
}

void store(const WindowContext& w, uint8_t character, uint8_t attribute) {
  display().grid[w.top + w.cursor_row][w.left + w.cursor_column] = Cell{character, attribute};
}

void advance(WindowContext& w) {
  if (w.cursor_column < 255) ++w.cursor_column;
}

void scroll_up(const WindowContext& w) {
  for (int r = 0; r + 1 < state().visible_rows; ++r) {
    for (int c = 0; c < state().visible_columns; ++c) {
      display().grid[w.top + r][w.left + c] = display().grid[w.top + r + 1][w.left + c];
    }
  }
  for (int c = 0; c < state().visible_columns; ++c) {
    display().grid[w.top + state().visible_rows - 1][w.left + c] = Cell{' ', state().fill_attribute};
  }
}

}  // namespace

ScreenWorkspace& screen_workspace() {
  assert(in_use != nullptr);
  return *in_use;
}

ScreenWorkspace* use_screen_workspace(ScreenWorkspace* part) { return std::exchange(in_use, part); }

void attach_console(Console& console) {
  attached() = &console;
  display() = Display{};
  state() = ScreenState{};
  cursor_view() = CursorView{};
  screen_workspace().cursor_moved = false;
  screen_workspace().cursor_was_in_window = false;
  held_key().reset();
}

Console& console() {
  assert(attached() != nullptr);
  return *attached();
}

const ScreenGrid& screen_grid() { return display().grid; }
const ScreenState& screen_state() { return state(); }
const CursorView& display_cursor() {
  place_cursor();
  return cursor_view();
}

void init_screen() {
  place_cursor();
  state() = ScreenState{};
  state().screen_columns = SCREEN_COLUMNS;
  state().screen_rows = SCREEN_ROWS;
  state().cell_height = console().monochrome() ? 14 : 8;

  const int row = display().cursor_row;
  const int column = display().cursor_column;
  const uint8_t start = display().cursor_start;
  const uint8_t end = display().cursor_end;

  // The colours found at column 0 of row 1 become the current colours.
  const uint8_t found = display().grid[1][0].attr;
  state().current_colors = static_cast<uint8_t>(found & 0x7F);
  state().fill_attribute = state().current_colors;
  update_attribute(state());

  state().cursor_hidden = (start & CURSOR_INVISIBLE) || row >= state().screen_rows;

  uint8_t shape_start = start & 0x1F;
  uint8_t shape_end = end & 0x1F;
  if (shape_start == 6 && shape_end == 7) {
    shape_start = static_cast<uint8_t>(state().cell_height - 2);
    shape_end = static_cast<uint8_t>(state().cell_height - 1);
  }
  const uint8_t reference = (shape_start < 8 && shape_end < 8) ? 8 : state().cell_height;
  if (shape_start >= reference || shape_end >= reference) {
    shape_start = static_cast<uint8_t>(shape_start / 2);
    shape_end = static_cast<uint8_t>((shape_end + 1) / 2);
  }
  state().cursor_start = shape_start;
  state().cursor_end = shape_end;

  const auto cursor_row = static_cast<uint8_t>(std::min(row, 255));
  const auto cursor_column = static_cast<uint8_t>(std::min(column, 255));
  for (WindowContext* w : {&state().full_screen, &state().user_window}) {
    *w = WindowContext{0, 0, state().screen_columns, state().screen_rows, cursor_column, cursor_row};
  }
  state().user_window_selected = false;
  compute_visible_size();
  note_cursor_move(window());
}

void reset_screen() {
  init_screen();
  define_user_window(0, 0, SCREEN_ROWS, SCREEN_COLUMNS);
  select_user_window();
  blank_window();
  select_full_screen();
}

void define_user_window(uint8_t top, uint8_t left, uint8_t rows, uint8_t columns) {
  WindowContext& w = state().user_window;
  w.top = top;
  w.left = left;
  w.rows = rows;
  w.columns = columns;
  if (state().user_window_selected) {
    compute_visible_size();
    w.cursor_column = 0;
    w.cursor_row = 0;
    note_cursor_move(w);
  }
}

static void select_window(bool user) {
  if (state().user_window_selected != user) {
    state().user_window_selected = user;
    compute_visible_size();
  }
  WindowContext& w = window();
  w.cursor_column = 0;
  w.cursor_row = 0;
  note_cursor_move(w);
}

void select_user_window() { select_window(true); }
void select_full_screen() { select_window(false); }

void set_cursor(uint8_t row, uint8_t column) {
  WindowContext& w = window();
  w.cursor_row = row;
  w.cursor_column = column;
  note_cursor_move(w);
}

void set_foreground(uint8_t colour) {
  ScreenState& s = state();
  s.current_colors = static_cast<uint8_t>((s.current_colors & 0xF0) | (colour & 0x0F));
  update_attribute(s);
}

void set_background(uint8_t colour) {
  ScreenState& s = state();
  if (s.bright_backgrounds) {
    s.current_colors = static_cast<uint8_t>((s.current_colors & 0x0F) | ((colour & 0x0F) << 4));
  } else {
    s.current_colors = static_cast<uint8_t>((s.current_colors & 0x8F) | ((colour & 0x07) << 4));
  }
  update_attribute(s);
}

void blink_on() {
  ScreenState& s = state();
  if (s.bright_backgrounds) return;
  s.attribute_bits |= 0x80;
  update_attribute(s);
}

void blink_off() {
  ScreenState& s = state();
  if (s.bright_backgrounds) return;
  s.attribute_bits &= 0x7F;
  update_attribute(s);
}

uint8_t get_colors() { return state().current_colors; }

void fill_window(uint8_t character, uint8_t attribute) {
  // The bounds are read once: a store of a cell could alias them, and a
  // reload for every cell keeps the rows from being filled as runs.
  const WindowContext& w = window();
  const int top = w.top;
  const int left = w.left;
  const int rows = state().visible_rows;
  const int columns = state().visible_columns;
  if (rows == 0 || columns == 0) return;
  // The screen is cleared on every change. The rows of a window narrower
  // than the screen are each filled four cells to a store: a copy of the
  // first row is checked by the sanitizers over both its ranges, which cost
  // more than the stores.
  const Cell cell{character, attribute};
  Cell* first = &display().grid[top][left];
  fill_cells(first, static_cast<size_t>(columns), cell);
  if (columns == SCREEN_COLUMNS) {
    // The rows of a window as wide as the screen lie in one run, which each
    // copy doubles: the sanitizers check every copy over its range.
    auto* run = reinterpret_cast<unsigned char*>(&display().grid[top]);
    const size_t size = static_cast<size_t>(rows) * sizeof display().grid[top];
    for (size_t filled = sizeof display().grid[top]; filled < size; filled *= 2) {
      std::memcpy(run + filled, run, std::min(filled, size - filled));
    }
    return;
  }
  for (int r = 1; r < rows; ++r) fill_cells(&display().grid[top + r][left], static_cast<size_t>(columns), cell);
}

void blank_window() { fill_window(' ', state().fill_attribute); }

void write_string(std::string_view text) {
  WindowContext& w = window();
  const int column = w.cursor_column;
  // The bytes before the first NUL that fit are stored as one run; the
  // cursor moves on past the window's edge as if each had been written.
  size_t fitting = 0, stored = 0;
  if (inside(w)) {
    fitting = std::min<size_t>(text.size(), state().visible_columns - column);
    stored = store_text(&display().grid[w.top + w.cursor_row][w.left + column], {text.data(), fitting},
                        state().current_attribute);
  }
  const auto end = stored < fitting ? text.begin() + stored : std::find(text.begin() + stored, text.end(), '\0');
  const auto length = static_cast<size_t>(end - text.begin());
  w.cursor_column = static_cast<uint8_t>(std::min<size_t>(255, column + length));
  note_cursor_move(w);
}

void write_chars(uint8_t character, size_t count) {
  // A text of NULs ends at once.
  if (character == '\0') count = 0;
  WindowContext& w = window();
  const int column = w.cursor_column;
  if (inside(w)) {
    fill_cells(&display().grid[w.top + w.cursor_row][w.left + column],
               std::min<size_t>(count, state().visible_columns - column), Cell{character, state().current_attribute});
  }
  w.cursor_column = static_cast<uint8_t>(std::min<size_t>(255, column + count));
  note_cursor_move(w);
}

void put_char(uint8_t character) {
  WindowContext& w = window();
  switch (character) {
    case '\r':
      w.cursor_column = 0;
      break;
    case '\n':
      if (state().visible_rows > 0 && w.cursor_row + 1 == state().visible_rows) {
        scroll_up(w);
      } else if (w.cursor_row < 255) {
        ++w.cursor_row;
      }
      break;
    case '\b':
      if (w.cursor_column > 0) --w.cursor_column;
      break;
    case '\a':
      console().bell();
      break;
    default:
      if (inside(w)) store(w, character, state().current_attribute);
      advance(w);
      break;
  }
  note_cursor_move(w);
}

void show_screen() {
  place_cursor();
  console().present(display().grid, cursor_view());
}

Key read_key() {
  show_screen();
  if (held_key()) {
    const Key key = *held_key();
    held_key().reset();
    return key;
  }
  return console().read_key();
}

Key wait_for_key() {
  if (!held_key()) held_key() = read_key();
  return *held_key();
}

bool key_waiting() { return held_key().has_value() || console().key_waiting(); }

uint8_t read_shift_state() { return console().shift_state(); }

void flush_keyboard() {
  held_key().reset();
  console().flush_keys();
}

}  // namespace tolvek
