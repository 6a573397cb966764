#include "programs/alt_keys.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <optional>
#include <string>

#include "dialog/key_maps.h"
#include "dialog/line_editor.h"
#include "dialog/menu.h"
#include "dialog/prompt_line.h"
#include "dialog/status_line.h"
#include "os/fixed_field.h"
#include "os/module_profile.h"
#include "programs/collection_save.h"
#include "programs/command_runner.h"
#include "programs/file_defaults.h"
#include "programs/programs_workspace.h"
#include "records/record_file.h"
#include "records/record_list.h"
#include "screen/drawing.h"
#include "screen/pc_keys.h"
#include "screen/video.h"

namespace tolvek {

namespace {

enum AltField { DESCRIPTION, COMMAND };

std::string upper_case(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}

}  // namespace

MessageId run_alt_key(int k, const std::string& current_path) {
  const std::string stored = module_profile().alt_command(k);
  if (stored.empty()) return MessageId::alt_key_not_defined;
  const ProgramsWorkspace& programs = programs_workspace();
  if (!programs.profile_commands_trusted && !programs.entered_commands[static_cast<size_t>(k)]) {
    return MessageId::alt_key_not_yours;
  }
  const bool family = upper_case(stored.substr(0, 2)) == "QO";
  // Whatever the command does to the collection's file, the records go out
  // first and come back from it afterwards.
  const bool reloads = !family && !record_store().records.empty();
  if (reloads) {
    if (!no_records_to_save()) {
      // A save declined or failed leaves: nothing cleared, nothing run.
      const std::optional<SaveResult> saved = save_collection(current_path, current_path);
      if (!saved) return MessageId::main_menu;
      if (*saved != SaveResult::saved) return failure_message(*saved);
    }
    if (!clear_records()) return MessageId::main_menu;
  }
  reset_screen();
  show_please_wait();
  const CommandResult result = upper_case(stored) == "QOFILE"
                                   ? run_command(append_file_defaults("QOFILE"), CommandSource::family_table)
                                   : run_command(stored, CommandSource::user);
  // The records come back from their file whether or not the command did
  // its work: a failed one must not leave the user with none.
  if (reloads) {
    load_records(current_path);
    ++records_reloaded();
  }
  return result == CommandResult::ran ? MessageId::main_menu : failure_message(result);
}

AltKeyEntry edit_alt_key() {
  show_alt_f_map();
  show_status(HINT_ESC_UTILITIES, MessageId::custom_function_keys);
  const int k = run_menu(MENU_ALT_F_KEY);
  if (k < 0 || k >= ALT_KEYS) return AltKeyEntry::left;
  show_alt_f_map();
  const int field = run_menu(MENU_ALT_F_FIELD);
  show_alt_f_map();
  std::string text = field == COMMAND ? module_profile().alt_command(k) : module_profile().alt_description(k);
  const int key = prompt_line("Enter Command", text, PromptFrom::screen);
  if (key == KEY_ESC) return AltKeyEntry::left;
  // The entry holds 71 characters: a longer answer keeps its first 71.
  text.resize(std::min(text.size(), TEXT_MAX));
  if (field == COMMAND) {
    module_profile().set_alt_command(k, text);
    programs_workspace().entered_commands[static_cast<size_t>(k)] = true;
  } else {
    module_profile().set_alt_description(k, text);
  }
  return key == KEY_ENTER ? AltKeyEntry::again : AltKeyEntry::left;
}

void trust_profile_commands(bool trusted) {
  programs_workspace().profile_commands_trusted = trusted;
  programs_workspace().entered_commands = {};
}

}  // namespace tolvek
