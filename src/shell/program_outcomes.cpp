/*
 * Turns the results of saves, commands, the launcher, sorts and the utilities into the next
 * screen, with a message where there is one to show. Each function ends in go_to, which does not
 * return; only go_to_main_menu_unless_saved can come back, and does so after a successful save.
 * That is why many cases below need no break.
 */
#include "shell/program_outcomes.h"

#include "programs/utilities.h"
#include "records/record_sort.h"
#include "shell/session.h"

namespace tolvek {

void go_to_main_menu_unless_saved(std::optional<SaveResult> result) {
  // An empty result carries no failure to report, so the menu opens without a message.
  if (!result) go_to(Destination::main_menu);
  if (*result != SaveResult::saved) go_to(Destination::main_menu, failure_message(*result));
}

void go_to_after_command(CommandResult result, Destination next) {
  if (result != CommandResult::ran) go_to(Destination::main_menu, failure_message(result));
  go_to(next);
}

void go_to_after_launcher(const LauncherResult& result) {
  switch (result.end) {
    case LauncherEnd::log_shown: go_to(Destination::help_menu_overlay);
    case LauncherEnd::command_run: go_to_after_command(result.command, Destination::help_key);
    case LauncherEnd::nothing_run: break;
  }
  go_to(Destination::main_menu);
}

void go_to_after_alt_key_entry(AltKeyEntry entry) {
  go_to(entry == AltKeyEntry::again ? Destination::command_entry : Destination::main_menu);
}

// The command runs while the arguments are evaluated, so it has ended before the jump, and its
// message goes along.
void run_alt_key_then_menu(int k) { go_to(Destination::main_menu, run_alt_key(k, session().current_path)); }

namespace {

[[noreturn]] void go_to_after_sort(SortResult result) {
  switch (result) {
    case SortResult::sorted: go_to(Destination::records_sorted);
    case SortResult::no_records: go_to(Destination::main_menu, MessageId::no_record_loaded);
    case SortResult::write_error: go_to(Destination::main_menu, MessageId::write_error);
    case SortResult::read_error: go_to(Destination::main_menu, MessageId::read_error);
    case SortResult::memory_full: go_to(Destination::main_menu, MessageId::memory_full);
    // The user's own refusal is no error and gets no message.
    case SortResult::declined: break;
  }
  go_to(Destination::main_menu);
}

}  // namespace

void open_utilities_menu() {
  switch (choose_utility()) {
    case Utility::makealt: go_to_after_alt_key_entry(edit_alt_key());
    case Utility::cursor:
      choose_cursor_mode();
      go_to(Destination::main_menu, MessageId::cursor_set);
    case Utility::table: open_table_menu();
    case Utility::file_utility: go_to_after_command(run_file_utility(), Destination::utilities_menu);
    case Utility::special: go_to_after_sort(run_special_menu());
  }
  // Each case above leaves by a jump; this one covers a value outside them, since a [[noreturn]]
  // function must not run off its end.
  go_to(Destination::utilities_menu);
}

void open_table_menu() {
  const std::optional<CommandResult> result = run_table_menu();
  // No result means that there is no command outcome to report, so the table menu opens again.
  if (!result) go_to(Destination::table_menu);
  go_to_after_command(*result, Destination::utilities_menu);
}

}  // namespace tolvek
