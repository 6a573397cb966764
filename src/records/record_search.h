// Searching the records' lines in place, for Find and Again.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tolvek {

struct FoundLine {
  int32_t record;  // position
  int line;
};

// The first line holding pattern (byte for byte, the line end included) in
// lines 0 to field_count - 1 of the records from position `first` on. The
// last record is not searched while it is the slot for a new one (blank).
std::optional<FoundLine> find_in_records(std::string_view pattern, int32_t first);

}  // namespace tolvek
