#pragma once

#include "os/control_codes.h"

namespace tolvek {

// The blank records of a collection made with New.
inline constexpr int NEW_FILE_RECORDS = 31;

// Shows the main menu with the message and carries out the choice; returns
// only after New, Open and Clear Memory.
void run_main_menu(MessageId message);

// The directory menu with the message, and where its outcome leads.
[[noreturn]] void open_directory_menu(MessageId message);

// Loads the collection named by the session into the empty list, with the
// notice the load calls for: a rescue file of it, or a file cut to fit.
void open_collection();

}  // namespace tolvek
