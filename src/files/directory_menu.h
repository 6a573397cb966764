#pragma once

#include <string>

#include "os/message_id.h"

namespace tolvek {

// Items of the directory menu, in menu order.
inline constexpr int DIRECTORY_CHANGE = 0;
inline constexpr int DIRECTORY_ALL = 1;
inline constexpr int DIRECTORY_FILEXTENSION = 2;
inline constexpr int DIRECTORY_MULTIFILTER = 3;

// Shows the message, runs the directory menu and carries out its choice.
// A new default directory leaves current_path naming the loaded collection
// (made absolute), or with no records loaded the new default pattern.
[[noreturn]] void run_directory_menu(MessageId message, std::string& current_path, bool records_loaded);
// Changes the default directory or the file filter; ends with the control
// code that reports the outcome.
[[noreturn]] void change_defaults(int item, std::string& current_path, bool records_loaded);

}  // namespace tolvek
