// What the screen layer keeps for a run: the shared settings and where they
// came from, the run-log slot, and the display with the console it goes to.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "screen/console.h"
#include "screen/screen_settings.h"
#include "screen/video.h"

namespace tolvek {

// What the display itself holds: the cells and the hardware cursor.
struct Display {
  ScreenGrid grid{};
  int cursor_row = 0;
  int cursor_column = 0;
  uint8_t cursor_start = 6;
  uint8_t cursor_end = 7;
};

struct ScreenWorkspace {
  ScreenSettings screen_settings;
  std::string screen_settings_path;
  int16_t run_log_slot = 0;
  Console* attached = nullptr;
  // A key that wait_for_key has read and read_key is still to hand over.
  std::optional<Key> held_key;
  Display display;
  ScreenState state;
  CursorView cursor_view;
  // Whether the cursor moved since the display's was placed, and whether it
  // stood in its window at some point since.
  bool cursor_moved = false;
  bool cursor_was_in_window = false;
};

ScreenWorkspace& screen_workspace();
// Binds part (nullptr for none) and returns the one bound before.
ScreenWorkspace* use_screen_workspace(ScreenWorkspace* part);

}  // namespace tolvek
