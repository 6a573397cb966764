// No edits lost when the program is ended from outside (a signal, a terminal
// that went away, a crash, the last resort): records that differ from their
// file go to a new rescue file beside the collection, or in the start
// directory when that folder cannot take it.
#pragma once

#include <string>

namespace tolvek {

// Works out where a rescue file of the collection now named would go; called
// whenever the collection may have changed, since a signal handler can only
// use what is ready.
void prepare_rescue();

// Whether the records differ from their file and a save would write some.
bool rescue_needed();

// Writes the records to a new rescue file when they differ from their file:
// the path made, or nullptr when nothing needed rescuing or no file could be
// made. Writes from the records in memory with write(2) only: async-signal-safe.
const char* write_rescue();

// The handler's action: the rescue, then a line on standard error naming it.
void rescue_at_signal();

// The newest rescue file of the collection at path, to tell the user of; empty for none.
std::string rescue_file_of(const std::string& path);

}  // namespace tolvek
