// The records in memory, in list order. Records are addressed by their
// position (0 for the head); record numbers as the user sees them are
// positions counted from 1.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tolvek {

class RecordList {
 public:
  bool empty() const;
  int32_t size() const;

  // Line `line` of the record at `index`, as stored (normally ending with a
  // line feed; a blank line is a lone line feed).
  std::string line(int32_t index, int line) const;
  void set_line(int32_t index, int line, std::string_view text);

  void clear();
};

// Sort orders of new records (workspace.sort_mode).
inline constexpr int16_t SORT_NUMERIC_ASCENDING = 0;
inline constexpr int16_t SORT_NUMERIC_DESCENDING = 1;
inline constexpr int16_t SORT_ALPHA_ASCENDING = 2;
inline constexpr int16_t SORT_ALPHA_DESCENDING = 3;
inline constexpr int16_t SORT_APPEND = 100;

// Adds a record holding lines[0] to lines[field_count - 1] in the place that
// sort_mode calls for. Raises "Memory full" before any link changes.
void insert_record(const std::string* lines, int32_t record_number);
// The position `count` places after `index`, stopping at the tail.
int32_t walk_records(int32_t index, int32_t count);
// The number of records; an empty list counts as 1.
int32_t count_records();
void unlink_record(int32_t index);
// Asks for confirmation and empties the list, or raises 1 when declined.
void clear_records();

}  // namespace tolvek
