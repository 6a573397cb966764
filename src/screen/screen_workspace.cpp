#include "screen/screen_workspace.h"

#include <cassert>
#include <utility>

namespace tolvek {

namespace {

ScreenWorkspace* in_use = nullptr;

}  // namespace

ScreenWorkspace& screen_workspace() {
  assert(in_use != nullptr);
  return *in_use;
}

ScreenWorkspace* use_screen_workspace(ScreenWorkspace* part) { return std::exchange(in_use, part); }

ScreenSettings& screen_settings() { return screen_workspace().screen_settings; }

std::string& screen_settings_path() { return screen_workspace().screen_settings_path; }

int16_t& run_log_slot() { return screen_workspace().run_log_slot; }

}  // namespace tolvek
