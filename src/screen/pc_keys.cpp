/*
 * Derives a key's scan code from its place in a keyboard row, as codes there run on from the row's
 * first key: 'S' is at index 1 of the row from 30, so 31.
 */
#include "screen/pc_keys.h"

#include <string_view>

namespace tolvek {

namespace {

struct KeyRow {
  uint8_t first_scan;
  std::string_view plain;
  std::string_view shifted;
};

// Rows of the keyboard, left to right, from the scan code of their first key.
constexpr KeyRow KEY_ROWS[] = {
    {2, "1234567890-=", "!@#$%^&*()_+"},
    {16, "qwertyuiop[]", "QWERTYUIOP{}"},
    {30, "asdfghjkl;'`", "ASDFGHJKL:\"~"},
    {43, "\\zxcvbnm,./", "|ZXCVBNM<>?"},
    {57, " ", " "},
};

}  // namespace

uint8_t scan_code_of(char character) {
  for (const KeyRow& row : KEY_ROWS) {
    for (const std::string_view keys : {row.plain, row.shifted}) {
      if (const size_t at = keys.find(character); at != std::string_view::npos) {
        return static_cast<uint8_t>(row.first_scan + at);
      }
    }
  }
  return 0;
}

// Backspace, Tab and Enter lie within 1 to 26, so they are told apart before the Ctrl-letters; 8
// would otherwise get the scan code of H. Characters from 128 on get scan code 0.
Key key_for_character(uint8_t character) {
  switch (character) {
    case 8: return {8, 14};   // Backspace
    case 9: return {9, 15};   // Tab
    case 13: return {13, 28};  // Enter
    case 27: return {27, 1};   // Esc
    default: break;
  }
  if (character >= 1 && character <= 26) {
    return {character, scan_code_of(static_cast<char>('a' + character - 1))};
  }
  return {character, character < 128 ? scan_code_of(static_cast<char>(character)) : uint8_t{0}};
}

}  // namespace tolvek
