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

inline constexpr uint8_t SCAN_F1 = 59;
inline constexpr uint8_t SCAN_SHIFT_F1 = 84;
inline constexpr uint8_t SCAN_CTRL_F1 = 94;
inline constexpr uint8_t SCAN_ALT_F1 = 104;

}  // namespace tolvek
