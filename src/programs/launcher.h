// The family's help menu: it starts other programs and comes back to the
// same menu.
#pragma once

#include <cstdint>
#include <string>

#include "programs/command_runner.h"

namespace tolvek {

// The last command typed at the gateway prompt, offered again there.
std::string& command_input();

// How a launcher item ended: nothing run (Esc, or no command for it), the
// run log shown, or its command run with the runner's result.
enum class LauncherEnd : uint8_t { nothing_run, log_shown, command_run };
struct LauncherResult {
  LauncherEnd end = LauncherEnd::nothing_run;
  CommandResult command = CommandResult::ran;
  bool operator==(const LauncherResult&) const = default;
};

// The launcher screen and menu.
[[nodiscard]] LauncherResult run_launcher();
// The launcher's menu over the screen as it is.
[[nodiscard]] LauncherResult run_launcher_over_screen();
// Launcher item k without its menu.
[[nodiscard]] LauncherResult start_launcher_item(int item);

}  // namespace tolvek
