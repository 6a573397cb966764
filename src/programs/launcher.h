#pragma once

namespace tolvek {

[[noreturn]] void run_launcher(int mode);
[[noreturn]] void run_utilities_menu(int mode);

}  // namespace tolvek
