/*
 * Carries out the directory menu: a choice either moves the default directory or sets the file
 * filter, and the result tells the caller which message applies. Both paths store their change in
 * the module profile, and only the directory path touches the caller's current_path.
 */
#include "files/directory_menu.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "dialog/line_editor.h"
#include "dialog/menu.h"
#include "dialog/prompt_line.h"
#include "dialog/status_line.h"
#include "files/change_directory.h"
#include "files/default_path.h"
#include "files/defaults_panel.h"
#include "os/directory.h"
#include "os/fixed_field.h"
#include "os/module_profile.h"
#include "screen/pc_keys.h"

namespace tolvek {

namespace {

inline constexpr size_t ANSWER_MAX = 65;

DefaultsChange change_default_directory(std::string& current_path, bool records_loaded) {
  std::string answer = module_profile().default_directory().substr(0, ANSWER_MAX);
  if (prompt_line("Default File Directory", answer, PromptFrom::menu) == KEY_ESC) return DefaultsChange::escaped;
  const std::string previous = current_directory();
  // The loaded collection must keep naming its own file, wherever the
  // default directory goes.
  const std::string collection = absolute_path(current_path);
  if (!change_directory(answer)) return DefaultsChange::directory_not_found;
  // The directory is already current by now, so refusing a name too long for the profile means
  // going back to the previous one.
  if (answer.size() > TEXT_MAX) {
    make_current_directory(previous);
    return DefaultsChange::invalid_entry;
  }
  module_profile().set_default_directory(answer);
  if (records_loaded) {
    current_path = collection;
  } else {
    // Builds the path from the profile, so it must follow set_default_directory.
    make_default_path(current_path, true);
  }
  return DefaultsChange::directory_changed;
}

DefaultsChange change_file_filter(std::string answer) {
  // Cut before the comparison, so that what is compared is exactly what would be stored.
  answer.resize(std::min(answer.size(), ANSWER_MAX));
  if (module_profile().file_filter() == answer) return DefaultsChange::filter_not_changed;
  module_profile().set_file_filter(answer);
  return DefaultsChange::filter_changed;
}

// Nothing when the prompt is left with Esc.
std::optional<std::string> asked_filter(const char* caption) {
  std::string answer = module_profile().file_filter().substr(0, ANSWER_MAX);
  if (prompt_line(caption, answer, PromptFrom::menu) == KEY_ESC) return std::nullopt;
  return answer;
}

}  // namespace

DefaultsChange run_directory_menu(MessageId message, std::string& current_path, bool records_loaded) {
  show_status(HINT_ESC_MAIN, message);
  // `message` stands only while the menu is open; change_defaults then puts up its own status.
  return change_defaults(run_menu(MENU_DIRECTORY), current_path, records_loaded);
}

DefaultsChange change_defaults(int item, std::string& current_path, bool records_loaded) {
  show_status(HINT_ESC_MAIN, MessageId::directory_menu);
  show_defaults_panel(records_loaded);
  if (item == DIRECTORY_CHANGE) return change_default_directory(current_path, records_loaded);
  if (item == DIRECTORY_ALL) return change_file_filter("*.*");
  const bool extension = item == DIRECTORY_FILEXTENSION;
  const std::optional<std::string> answer = asked_filter(extension ? "File Extension" : "File Filter");
  if (!answer) return DefaultsChange::escaped;
  // An extension typed as "dat" becomes the filter "*.dat"; a filter is taken as typed.
  return change_file_filter(extension ? "*." + *answer : *answer);
}

}  // namespace tolvek
