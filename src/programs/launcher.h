// The family's help menu and the module's own utilities: both start other
// programs and come back to the same menu.
#pragma once

#include <string>

namespace tolvek {

// The last command typed at the gateway prompt, offered again there.
extern std::string command_input;

// Mode 0 the launcher screen and menu, -1 the menu over the screen as it
// is, 100 + k item k without a menu. Never returns.
[[noreturn]] void run_launcher(int mode);
// Mode -1 the utilities menu, 0 the Alt-F command entry, 2 the table menu.
// Never returns.
[[noreturn]] void run_utilities_menu(int mode);

}  // namespace tolvek
