#pragma once

namespace tolvek {

[[noreturn]] void run_directory_menu(int message);

}  // namespace tolvek
