// Collections on disk: DOS text files of field_count lines per record.
#pragma once

#include <cstdint>

namespace tolvek {

// Reads the file named by current_path into the record list.
void load_records();
// Writes every record to current_path, replacing the file atomically.
// Raises "Write error" when the file cannot be written; the old file and the
// records in memory then stay as they were.
void save_records();
// The same for a scratch file (DIDUVI.TMP), without waiting for the disk:
// nothing needs it after a crash.
void save_scratch_records();
// Asks for the order and sorts the records through DIDUVI.TMP; always ends
// with a control code (33 on success).
[[noreturn]] void sort_records();
// The sort itself once the order is chosen (sort_mode 0 to 3): the records
// go out to DIDUVI.TMP and come back in order. The settings are restored
// however it ends; the records stay as they were when DIDUVI.TMP cannot be
// written ("Write error") or read back whole ("Read error").
[[noreturn]] void sort_records_by(int16_t sort_mode);

}  // namespace tolvek
