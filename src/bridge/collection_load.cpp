/*
 * Fills the shared record store from a file for commands run without the record screen, turning an
 * unreadable path or exhausted record memory into a runtime_error that starts with the path.
 */
#include "bridge/collection_load.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "os/dos_text_file.h"
#include "records/record_file.h"
#include "records/record_list.h"

namespace tolvek {

void load_collection(const std::string& path) {
  // Zeroed so that a value left by an earlier call is not reported as the reason this file failed
  // to open.
  errno = 0;
  if (!opens_for_reading(path)) {
    throw std::runtime_error(path + ": cannot be read: " +
                             (errno != 0 ? std::strerror(errno) : "not a regular file"));
  }
  record_store().records.clear();
  try {
    load_records(path);
  } catch (const MemoryFull&) {
    throw std::runtime_error(path + ": too large for the memory available");
  }
}

int32_t loaded_record_count() { return record_store().records.saved_count(record_field_count()); }

}  // namespace tolvek
