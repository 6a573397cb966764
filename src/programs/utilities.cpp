/*
 * Turns utility menu choices into profile changes, family commands or a sort of the records.
 * choose_utility only reports which utility was picked; the other functions carry one out and
 * return what became of it where there is a result.
 */
#include "programs/utilities.h"

#include <string>

#include "dialog/line_editor.h"
#include "dialog/menu.h"
#include "dialog/prompt_line.h"
#include "dialog/status_line.h"
#include "os/command_line.h"
#include "os/fixed_field.h"
#include "os/module_profile.h"
#include "programs/file_defaults.h"
#include "records/record_sort.h"
#include "screen/pc_keys.h"

namespace tolvek {

namespace {

// Compared with what run_menu returns for MENU_TABLE, so the order must match that menu's items.
enum TableItem { VIEW, EDIT, SPECIFY };

void specify_table_path() {
  show_status(HINT_ESC_MAIN, MessageId::table_menu);
  std::string reply = module_profile().table_path();
  // Esc leaves the stored path alone, since only the copy was edited.
  if (prompt_line("Enter The Default Table Path", reply, PromptFrom::menu) == KEY_ESC) return;
  // The field holds 71 characters; a longer answer would name another file.
  if (reply.size() <= TEXT_MAX) module_profile().set_table_path(reply);
}

}  // namespace

Utility choose_utility() {
  show_status(HINT_ESC_MAIN, MessageId::utilities_menu);
  const bool plain = module_profile().display_mode() == DisplayMode::plain;
  const int item = run_menu(plain ? MENU_UTILITIES : MENU_UTILITIES_SPECIAL);
  // An item outside makealt to special becomes special, so the cast below yields only values in
  // that range.
  if (item < static_cast<int>(Utility::makealt) || item > static_cast<int>(Utility::special)) return Utility::special;
  return static_cast<Utility>(item);
}

void choose_cursor_mode() {
  show_status(HINT_ESC_UTILITIES, MessageId::cursor_menu);
  module_profile().set_cursor_mode(static_cast<CursorMode>(run_menu(MENU_CURSOR)));
}

std::optional<CommandResult> run_table_menu() {
  show_status(HINT_ESC_UTILITIES, MessageId::table_menu);
  const int item = run_menu(MENU_TABLE);
  if (item == SPECIFY) {
    specify_table_path();
    // No value tells the caller that no command was run.
    return std::nullopt;
  }
  const std::string table = shell_quoted(module_profile().table_path());
  return run_command((item == VIEW ? "RODEZE " : "QONOTE ") + table, CommandSource::family_table);
}

CommandResult run_file_utility() { return run_command(append_file_defaults("QOFILE"), CommandSource::family_table); }

SortResult run_special_menu() {
  show_status(HINT_ESC_MAIN, MessageId::special_menu);
  const DisplayMode mode = module_profile().display_mode();
  // The plain and other_module modes go straight to the sort, without this menu.
  if (mode != DisplayMode::plain && mode != DisplayMode::other_module) run_menu(MENU_SPECIAL);
  return sort_records();
}

}  // namespace tolvek
