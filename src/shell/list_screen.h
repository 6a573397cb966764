// The list of all records, one a row, over the record screen: filtered as
// the user types and ordered by any column. It returns what the user chose;
// the record screen acts on it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

// The line the last column shows at first: Market Value.
inline constexpr int FIRST_OTHER_LINE = 6;

// What the list keeps for the rest of the run.
struct ListState {
  std::string filter;
  std::vector<uint32_t> order;  // every listed record, in the list's order
  std::vector<uint32_t> shown;  // those holding the filter
  int32_t listed = -1;          // the records the order was made for
  uint32_t reloads = 0;
  int column = 1;
  int other_line = FIRST_OTHER_LINE;
  int ordered_column = -1;  // the column the order follows, or none
  int ordered_line = -1;
  bool descending = false;
};

ListState& list_state();

// Runs the list with the record at position `current` highlighted.
ListOutcome run_list_screen(int32_t current);

// Forgets the list's filter and order, for a new run.
void reset_list_screen();

}  // namespace tolvek
