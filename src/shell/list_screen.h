// The list of all records, one a row, over the record screen: filtered as
// the user types and ordered by any column. It returns what the user chose;
// the record screen acts on it.
#pragma once

#include <cstdint>

#include "screen/console.h"

namespace tolvek {

// Alt-L opens the list from the record screen on every terminal; so does
// F11 where the terminal tells it from Shift-F1.
inline constexpr uint8_t SCAN_ALT_L = 38;

struct ListOutcome {
  enum class Kind { left, chosen, key };
  Kind kind = Kind::left;
  int32_t record = 0;  // position of the record chosen or highlighted
  Key key{};           // for `key`: a key the record screen acts on
};

// Runs the list with the record at position `current` highlighted.
ListOutcome run_list_screen(int32_t current);

// Forgets the list's filter and order, for a new run.
void reset_list_screen();

}  // namespace tolvek
