#include "files/directory_menu.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "dialog/line_editor.h"
#include "dialog/menu.h"
#include "dialog/status_line.h"
#include "files/change_directory.h"
#include "files/default_path.h"
#include "files/defaults_panel.h"
#include "os/control_codes.h"
#include "os/directory.h"
#include "os/fixed_field.h"
#include "os/module_profile.h"

namespace tolvek {

namespace {

inline constexpr size_t ANSWER_MAX = 65;

[[noreturn]] void change_default_directory(std::string& current_path, bool records_loaded) {
  std::string answer = module_profile.default_directory().substr(0, ANSWER_MAX);
  prompt_line("Default File Directory", answer, PromptFrom::directory_menu);
  const std::string previous = current_directory();
  // The loaded collection must keep naming its own file, wherever the
  // default directory goes.
  const std::string collection = absolute_path(current_path);
  change_directory(answer);
  if (answer.size() > TEXT_MAX) {
    make_current_directory(previous);
    go_to(Destination::main_menu, MessageId::invalid_entry);
  }
  module_profile.set_default_directory(answer);
  if (records_loaded) {
    current_path = collection;
  } else {
    make_default_path(current_path, true);
  }
  go_to(Destination::directory_menu, MessageId::directory_changed);
}

[[noreturn]] void change_file_filter(std::string answer) {
  answer.resize(std::min(answer.size(), ANSWER_MAX));
  if (module_profile.file_filter() == answer) go_to(Destination::directory_menu, MessageId::filter_not_changed);
  module_profile.set_file_filter(answer);
  go_to(Destination::directory_menu, MessageId::filter_changed);
}

std::string asked_filter(const char* caption) {
  std::string answer = module_profile.file_filter().substr(0, ANSWER_MAX);
  prompt_line(caption, answer, PromptFrom::directory_menu);
  return answer;
}

}  // namespace

void run_directory_menu(MessageId message, std::string& current_path, bool records_loaded) {
  show_status(HINT_ESC_MAIN, message);
  change_defaults(run_menu(MENU_DIRECTORY), current_path, records_loaded);
}

void change_defaults(int item, std::string& current_path, bool records_loaded) {
  show_status(HINT_ESC_MAIN, MessageId::directory_menu);
  show_defaults_panel(records_loaded);
  switch (item) {
    case DIRECTORY_CHANGE:
      change_default_directory(current_path, records_loaded);
      break;
    case DIRECTORY_ALL:
      change_file_filter("*.*");
      break;
    case DIRECTORY_FILEXTENSION:
      change_file_filter("*." + asked_filter("File Extension"));
      break;
    default:
      change_file_filter(asked_filter("File Filter"));
      break;
  }
}

}  // namespace tolvek
