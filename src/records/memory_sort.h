// The sort's ordered reload worked out from the records in memory: the
// records come back from DIDUVI.TMP exactly as they are when each of their
// lines is one the loader could have made, and then the order alone is new.
#pragma once

#include <cstdint>

#include "records/record_list.h"
#include "os/scratch_array.h"

namespace tolvek {

// Whether records 0 to count - 1, written out, read back as they are: each
// holds field_count lines, each of them at most `width` characters and a
// line feed, with no other line feed, carriage return or Ctrl-Z.
bool reloads_unchanged(const RecordList& list, int32_t count, int field_count, size_t width);

// For records 0 to count - 1 reloaded in sort_mode, keyed on line
// sort_field: entry i is the position of the record that goes to place i.
// A large collection is ordered on several of the machine's cores. Throws
// std::bad_alloc.
ScratchArray<uint32_t> reload_order(const RecordList& list, int32_t count, int16_t sort_mode,
                                    int sort_field);

}  // namespace tolvek
