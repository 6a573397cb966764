// Sorting the collection: in memory where it can, else through DIDUVI.TMP.
#pragma once

#include <cstdint>

namespace tolvek {

// What a sort did: sorted, or nothing to sort, the user declined (a choice
// out of range, or No to clearing the records), or it failed and why.
enum class SortResult { sorted, no_records, declined, write_error, read_error, memory_full };
// Asks for the order and sorts the records through DIDUVI.TMP.
[[nodiscard]] SortResult sort_records();
// The sort itself once the order is chosen (sort_mode 0 to 3): the records
// go out to DIDUVI.TMP and come back in order. The settings are restored
// however it ends; the records stay as they were when DIDUVI.TMP cannot be
// written or read back whole.
[[nodiscard]] SortResult sort_records_by(int16_t sort_mode);

}  // namespace tolvek
