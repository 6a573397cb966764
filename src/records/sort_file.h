// DIDUVI.TMP written from records that reload unchanged: each line ends with
// its only line feed, so that where each record goes in the file is known
// from the sizes alone and stretches of records are made ready on several
// cores while this thread writes them out in order.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "records/record_list.h"

namespace tolvek {

// Writes records 0 to count - 1, each of them field_count lines that end
// with their only line feed, to the scratch file at path, exactly as
// save_scratch_records would; before_placing() runs just before the file
// takes that name. Raises "Write error" when it cannot; the records stay as
// they were.
void write_sort_file(const RecordList& list, int32_t count, int field_count, const std::string& path,
                     const std::function<void()>& before_placing);

}  // namespace tolvek
