/*
 * Each accessor returns a reference into whichever workspace screen_workspace() gives at that
 * call.
 */
#include "screen/screen_workspace.h"

namespace tolvek {

ScreenSettings& screen_settings() { return screen_workspace().screen_settings; }

std::string& screen_settings_path() { return screen_workspace().screen_settings_path; }

int16_t& run_log_slot() { return screen_workspace().run_log_slot; }

}  // namespace tolvek
