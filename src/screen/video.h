// Video and keyboard primitives on the grid: windows with clipping, a
// cursor per window, the current colours, string and character output.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "screen/console.h"

namespace tolvek {

struct WindowContext {
  uint8_t left = 0, top = 0, columns = 0, rows = 0;
  uint8_t cursor_column = 0, cursor_row = 0;
};

struct ScreenState {
  uint8_t screen_columns = 0;
  uint8_t screen_rows = 0;
  uint8_t cell_height = 0;
  bool bright_backgrounds = false;
  uint8_t cursor_start = 0, cursor_end = 0;
  bool cursor_hidden = false;
  uint8_t current_colors = 0;
  uint8_t attribute_bits = 0;
  uint8_t current_attribute = 0;
  uint8_t fill_attribute = 0;
  WindowContext full_screen, user_window;
  bool user_window_selected = false;
  uint8_t visible_columns = 0, visible_rows = 0;
};

// Connects the screen layer to a console and starts from a blank grid.
void attach_console(Console& console);
Console& console();
// The cells as the display holds them (read back by the snapshot and tests).
const ScreenGrid& screen_grid();
const ScreenState& screen_state();
// The display's cursor as last shown.
const CursorView& display_cursor();

void init_screen();
void reset_screen();
void define_user_window(uint8_t top, uint8_t left, uint8_t rows, uint8_t columns);
void select_user_window();
void select_full_screen();
void set_cursor(uint8_t row, uint8_t column);
void set_foreground(uint8_t colour);
void set_background(uint8_t colour);
void blink_on();
void blink_off();
uint8_t get_colors();
void fill_window(uint8_t character, uint8_t attribute);
void blank_window();
void write_string(std::string_view text);
// Writes count copies of a character as write_string writes them in one text.
void write_chars(uint8_t character, size_t count);
void put_char(uint8_t character);

// Sends the grid and the cursor to the console.
void show_screen();

// Keyboard services. read_key shows the grid first, so the user always sees
// what the program has drawn before it waits.
Key read_key();
// Shows the grid and waits for a key without taking it: the next read_key
// returns it. Returns it too, for a caller that decides by it first.
Key wait_for_key();
bool key_waiting();
uint8_t read_shift_state();
void flush_keyboard();

}  // namespace tolvek
