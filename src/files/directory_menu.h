#pragma once

#include <string>

#include "os/message_id.h"

namespace tolvek {

// Items of the directory menu, in menu order.
inline constexpr int DIRECTORY_CHANGE = 0;
inline constexpr int DIRECTORY_ALL = 1;
inline constexpr int DIRECTORY_FILEXTENSION = 2;
inline constexpr int DIRECTORY_MULTIFILTER = 3;

// What a choice in the directory menu did: each has the message that says
// so; escaped is a prompt left with Esc.
enum class DefaultsChange {
  directory_changed,
  filter_changed,
  filter_not_changed,
  invalid_entry,
  directory_not_found,
  escaped,
};

// Shows the message, runs the directory menu and carries out its choice.
// A new default directory leaves current_path naming the loaded collection
// (made absolute), or with no records loaded the new default pattern.
[[nodiscard]] DefaultsChange run_directory_menu(MessageId message, std::string& current_path, bool records_loaded);
// Changes the default directory or the file filter.
[[nodiscard]] DefaultsChange change_defaults(int item, std::string& current_path, bool records_loaded);

}  // namespace tolvek
