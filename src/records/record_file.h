// Collections on disk: DOS text files of field_count lines per record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "os/message_id.h"

namespace tolvek {

// The characters a loaded line keeps: the largest field_width in use.
size_t record_read_width(int field_count);
// Whether a save writes each line padded to 70 characters, and then gives
// the records in memory that form.
bool saves_padded();
// Reads the file at path into the record list. True when the load had to cut
// or drop part of it; record_store.cut_collection then names the file.
// record_store.on_disk becomes the file as opened (or as missing).
bool load_records(const std::string& path);
// What a save did. On write_error the old file and the records in memory
// stay as they were; on memory_full the file is written but the records
// could not all take its padded form.
enum class SaveResult { saved, write_error, memory_full };
// The message that says why a save failed.
MessageId failure_message(SaveResult result);
// Writes every record to path, replacing the file atomically.
[[nodiscard]] SaveResult save_records(const std::string& path);
// The same for a scratch file (DIDUVI.TMP), without waiting for the disk:
// nothing needs it after a crash. before_placing() runs just before the
// file takes its name.
[[nodiscard]] SaveResult save_scratch_records(const std::string& path,
                                              const std::function<void()>& before_placing = {});
// Loads and saves remember the collection's file as it is on disk then;
// this does so for a file made otherwise (a new one).
void remember_collection(const std::string& path);
// Whether path is the collection's file and someone has changed, replaced or
// deleted it since it was loaded or last saved.
bool changed_on_disk(const std::string& path);

}  // namespace tolvek
