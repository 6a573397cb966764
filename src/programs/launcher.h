// The family's help menu and the module's own utilities: both start other
// programs and come back to the same menu.
#pragma once

#include <string>

namespace tolvek {

// The last command typed at the gateway prompt, offered again there.
extern std::string command_input;

// None of these returns: each ends by going to the next screen.
// The launcher screen and menu.
[[noreturn]] void run_launcher();
// The launcher's menu over the screen as it is.
[[noreturn]] void run_launcher_over_screen();
// Launcher item k without its menu.
[[noreturn]] void start_launcher_item(int item);
[[noreturn]] void run_utilities_menu();
[[noreturn]] void run_table_menu();

}  // namespace tolvek
