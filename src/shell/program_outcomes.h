// The screens that the outcomes of the programs' layer lead to.
#pragma once

#include <optional>

#include "os/control_codes.h"
#include "programs/alt_keys.h"
#include "programs/command_runner.h"
#include "programs/launcher.h"
#include "records/record_file.h"

namespace tolvek {

// Returns once the records are saved; otherwise goes to the main menu, with
// the failure's message when the save failed.
void go_to_main_menu_unless_saved(std::optional<SaveResult> result);
// A command that ran leads on to next; a failed one to the main menu with
// its message.
[[noreturn]] void go_to_after_command(CommandResult result, Destination next);
[[noreturn]] void go_to_after_launcher(const LauncherResult& result);
[[noreturn]] void go_to_after_alt_key_entry(AltKeyEntry entry);
// The main menu with the message the Alt-F key's command ended with.
[[noreturn]] void run_alt_key_then_menu(int k);
// The utilities menu and the table menu, each until its item is done.
[[noreturn]] void open_utilities_menu();
[[noreturn]] void open_table_menu();

}  // namespace tolvek
