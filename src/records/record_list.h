// The records in memory, in list order. Records are addressed by their
// position (0 for the head); record numbers as the user sees them are
// positions counted from 1.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "records/record_text.h"

namespace tolvek {

class RecordList {
 public:
  bool empty() const { return records_.empty(); }
  int32_t size() const { return static_cast<int32_t>(records_.size()); }

  // Line `line` of the record at `index`, as stored (normally ending with a
  // line feed; a blank line is a lone line feed).
  std::string line(int32_t index, int line) const { return std::string(line_view(index, line)); }
  // The same without a copy; valid until that record changes.
  std::string_view line_view(int32_t index, int line) const { return records_[index].line(line); }
  // Stores at most 81 characters, up to the first NUL. Raises "Memory full"
  // when there is no room, and the record stays as it was.
  void set_line(int32_t index, int line, std::string_view text);

  void clear();

  const RecordText& record(int32_t index) const { return records_[index]; }
  // Throw std::bad_alloc and leave the list as it was when out of memory.
  void insert(int32_t index, RecordText record);
  // Room for `count` records in all, so that adding them allocates nothing.
  void reserve(int32_t count) { records_.reserve(static_cast<size_t>(count)); }
  void replace(int32_t index, RecordText record) { records_[index] = std::move(record); }
  void erase(int32_t index);
  void swap_records(int32_t a, int32_t b) { std::swap(records_[a], records_[b]); }

 private:
  std::vector<RecordText> records_;
};

// Sort orders of new records (workspace.sort_mode).
inline constexpr int16_t SORT_NUMERIC_ASCENDING = 0;
inline constexpr int16_t SORT_NUMERIC_DESCENDING = 1;
inline constexpr int16_t SORT_ALPHA_ASCENDING = 2;
inline constexpr int16_t SORT_ALPHA_DESCENDING = 3;
inline constexpr int16_t SORT_APPEND = 100;

// workspace.layout.field_count, kept within the lines a record can hold.
int record_field_count();

// Adds a record holding lines[0] to lines[field_count - 1] in the place that
// sort_mode calls for. Raises "Memory full" before any link changes. The
// record number is informational only and not kept: numbers are positions.
void insert_record(const std::string* lines, int32_t record_number);
// The same for a record already built.
void insert_record(RecordText record);
// The position `count` places after `index`, stopping at the tail.
int32_t walk_records(int32_t index, int32_t count);
// The number of records; an empty list counts as 1.
int32_t count_records();
void unlink_record(int32_t index);
// Asks for confirmation and empties the list, or raises 1 when declined.
void clear_records();

}  // namespace tolvek
