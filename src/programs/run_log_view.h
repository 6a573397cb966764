// The run log of the family's programs, as a screen under the launcher menu.
#pragma once

namespace tolvek {

void show_run_log();

}  // namespace tolvek
