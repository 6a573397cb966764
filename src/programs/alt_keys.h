#pragma once

namespace tolvek {

// Runs the command stored for Alt-F(k + 1); never returns.
[[noreturn]] void run_alt_key(int k);
// The Alt-F command entry; never returns.
[[noreturn]] void edit_alt_key();

}  // namespace tolvek
