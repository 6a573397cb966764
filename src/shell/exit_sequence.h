#pragma once

namespace tolvek {

// Asks whether to save, writes what the user chose and ends the program, or
// raises a control code (Cancel, a write failure).
[[noreturn]] void exit_program();

}  // namespace tolvek
