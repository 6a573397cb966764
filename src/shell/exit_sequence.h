#pragma once

namespace tolvek {

// Asks whether to save, writes what the user chose and ends the program, or
// goes to the main menu (Cancel, a write failure).
[[noreturn]] void exit_program();

}  // namespace tolvek
