// Rescue files: records that were never saved, written as a new file beside
// their collection when the program is ended from outside. A rescue file is
// named after its collection and the time ("COINS-rescue-20261224-101500.TXT",
// "-2" and on after the time when that is taken), keeps the extension so
// that the file filter lists it, and never replaces anything. It is written
// under a hidden name (the same after a dot) and takes its own only when
// complete, so that no rescue cut short is ever found. It gets the
// collection's permission bits, less the umask (0600 without a collection
// file).
#pragma once

#include <limits.h>
#include <sys/types.h>

#include <cstddef>
#include <string>

namespace tolvek {

// Where the next rescue file goes, worked out ahead of any signal.
struct RescuePlace {
  char folder[PATH_MAX] = "";
  // The folder used when `folder` cannot take the file.
  char fallback[PATH_MAX] = "";
  char stem[NAME_MAX + 1] = "";
  char extension[NAME_MAX + 1] = "";
  long utc_offset = 0;  // seconds east of UTC, for the local time in the name
  mode_t permissions = 0600;
};

// A rescue file being written.
struct RescueFile {
  int fd = -1;
  const char* folder = nullptr;  // the place's folder or fallback
  char hidden[PATH_MAX] = "";
};

// For the collection at `collection` (absolute; empty for none, whose rescue
// is named TOLVEK.TXT's). False when the names do not fit.
bool prepare_rescue_place(RescuePlace& place, const std::string& collection, const std::string& fallback);

// Creates a new rescue file under its hidden name, with
// O_CREAT|O_EXCL|O_NOFOLLOW, in the folder or else the fallback; false when
// neither can take it. Async-signal-safe.
bool create_rescue_file(const RescuePlace& place, RescueFile& file);

// Gives the complete file its name, its path in `made`; false when no name
// could be had, and then the file is gone. Async-signal-safe.
bool name_rescue_file(const RescuePlace& place, const RescueFile& file, char (&made)[PATH_MAX]);

// The newest rescue file of the collection at `collection` (absolute), in
// its folder or in `fallback`; empty for none. The user's own hidden ones
// that nothing has written for ten minutes were cut short and are removed.
std::string find_rescue_file(const std::string& collection, const std::string& fallback);

}  // namespace tolvek
