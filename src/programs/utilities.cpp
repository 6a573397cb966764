// The module's own utilities: the Alt-F keys, the cursor default, the table
// file, the file utility and the sort.
#include <cstdint>
#include <string>

#include "dialog/line_editor.h"
#include "dialog/menu.h"
#include "dialog/status_line.h"
#include "os/command_line.h"
#include "os/control_codes.h"
#include "os/fixed_field.h"
#include "os/module_profile.h"
#include "programs/alt_keys.h"
#include "programs/command_runner.h"
#include "programs/file_defaults.h"
#include "programs/launcher.h"
#include "records/record_file.h"
#include "screen/pc_keys.h"

namespace tolvek {

namespace {


enum UtilitiesItem { MAKEALT, CURSOR, TABLE, FILE_UTILITY, SPECIAL };
enum TableItem { VIEW, EDIT, SPECIFY };

[[noreturn]] void choose_cursor_mode() {
  show_status(HINT_ESC_UTILITIES, MessageId::cursor_menu);
  module_profile.set_cursor_mode(static_cast<CursorMode>(run_menu(MENU_CURSOR)));
  go_to(Destination::main_menu, MessageId::cursor_set);
}

[[noreturn]] void specify_table_path() {
  show_status(HINT_ESC_MAIN, MessageId::table_menu);
  std::string reply = module_profile.table_path();
  if (prompt_line("Enter The Default Table Path", reply, PromptFrom::menu) == KEY_ESC) go_to(Destination::table_menu);
  // The field holds 71 characters; a longer answer would name another file.
  if (reply.size() <= TEXT_MAX) module_profile.set_table_path(reply);
  go_to(Destination::table_menu);
}

}  // namespace

void run_table_menu() {
  show_status(HINT_ESC_UTILITIES, MessageId::table_menu);
  const int item = run_menu(MENU_TABLE);
  if (item == SPECIFY) specify_table_path();
  const std::string table = shell_quoted(module_profile.table_path());
  run_command((item == VIEW ? "RODEZE " : "QONOTE ") + table, CommandSource::family_table);
  go_to(Destination::utilities_menu);
}

namespace {

[[noreturn]] void go_to_after_sort(SortResult result) {
  switch (result) {
    case SortResult::sorted: go_to(Destination::records_sorted);
    case SortResult::no_records: go_to(Destination::main_menu, MessageId::no_record_loaded);
    case SortResult::write_error: go_to(Destination::main_menu, MessageId::write_error);
    case SortResult::read_error: go_to(Destination::main_menu, MessageId::read_error);
    case SortResult::memory_full: go_to(Destination::main_menu, MessageId::memory_full);
    case SortResult::declined: break;
  }
  go_to(Destination::main_menu);
}

[[noreturn]] void special_menu() {
  show_status(HINT_ESC_MAIN, MessageId::special_menu);
  const DisplayMode mode = module_profile.display_mode();
  if (mode != DisplayMode::plain && mode != DisplayMode::other_module) run_menu(MENU_SPECIAL);
  go_to_after_sort(sort_records());
}

}  // namespace

void run_utilities_menu() {
  show_status(HINT_ESC_MAIN, MessageId::utilities_menu);
  const bool plain = module_profile.display_mode() == DisplayMode::plain;
  const int item = run_menu(plain ? MENU_UTILITIES : MENU_UTILITIES_SPECIAL);
  switch (item) {
    case MAKEALT:
      edit_alt_key();
      break;
    case CURSOR:
      choose_cursor_mode();
      break;
    case TABLE:
      run_table_menu();
      break;
    case FILE_UTILITY:
      run_command(append_file_defaults("QOFILE"), CommandSource::family_table);
      break;
    default:
      special_menu();
      break;
  }
  go_to(Destination::utilities_menu);
}

}  // namespace tolvek
