// Scan codes of the US PC keyboard, shared by the key decoder and the test
// key scripts.
#pragma once

#include <cstdint>

#include "screen/console.h"

namespace tolvek {

// The scan code of the key that types this ASCII character (either case or
// shift state), or 0.
uint8_t scan_code_of(char character);

// A printable or control character as the keyboard delivers it: Ctrl-letters
// (1 to 26) carry their letter's scan code.
Key key_for_character(uint8_t character);

// Character codes of the keys that have one.
enum KeyCharacter : uint8_t {
  KEY_CTRL_C = 3, KEY_BACKSPACE = 8, KEY_TAB = 9, KEY_LINE_FEED = 10, KEY_ENTER = 13, KEY_ESC = 27,
  KEY_CTRL_Y = 25, KEY_CTRL_Z = 26, KEY_SPACE = 32, KEY_SLASH = 47,
};

// Scan codes of the keys the program tells apart.
enum KeyScan : uint8_t {
  SCAN_ESC = 1, SCAN_BACKSPACE = 14, SCAN_ENTER = 28,
  SCAN_TAB = 15, SCAN_SHIFT_TAB = 15,  // Shift-Tab arrives as (0, the Tab key's scan code)
  SCAN_HOME = 71, SCAN_UP = 72, SCAN_PGUP = 73, SCAN_LEFT = 75, SCAN_RIGHT = 77,
  SCAN_END = 79, SCAN_DOWN = 80, SCAN_PGDN = 81, SCAN_INS = 82, SCAN_DEL = 83,
  SCAN_F1 = 59, SCAN_F2 = 60, SCAN_F3 = 61, SCAN_F4 = 62, SCAN_F5 = 63,
  SCAN_F6 = 64, SCAN_F7 = 65, SCAN_F8 = 66, SCAN_F9 = 67, SCAN_F10 = 68,
  SCAN_SHIFT_F1 = 84, SCAN_SHIFT_F2 = 85, SCAN_SHIFT_F3 = 86, SCAN_SHIFT_F4 = 87, SCAN_SHIFT_F5 = 88,
  SCAN_SHIFT_F6 = 89, SCAN_SHIFT_F7 = 90, SCAN_SHIFT_F8 = 91, SCAN_SHIFT_F9 = 92, SCAN_SHIFT_F10 = 93,
  SCAN_CTRL_F1 = 94, SCAN_CTRL_F2 = 95, SCAN_CTRL_F3 = 96, SCAN_CTRL_F4 = 97, SCAN_CTRL_F5 = 98,
  SCAN_CTRL_F6 = 99, SCAN_CTRL_F7 = 100, SCAN_CTRL_F8 = 101, SCAN_CTRL_F9 = 102, SCAN_CTRL_F10 = 103,
  SCAN_ALT_F1 = 104, SCAN_ALT_F2 = 105, SCAN_ALT_F3 = 106, SCAN_ALT_F4 = 107, SCAN_ALT_F5 = 108,
  SCAN_ALT_F6 = 109, SCAN_ALT_F7 = 110, SCAN_ALT_F8 = 111, SCAN_ALT_F9 = 112, SCAN_ALT_F10 = 113,
  SCAN_CTRL_END = 117, SCAN_CTRL_PGDN = 118, SCAN_CTRL_HOME = 119,
  SCAN_ALT_S = 31, SCAN_F11 = 133, SCAN_F12 = 134,
};

}  // namespace tolvek
