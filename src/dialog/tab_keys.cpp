// The tab stops of the line editor: set on a ruler of "T" marks, or put back
// to every eighth column.
#include "dialog/tab_keys.h"

#include <optional>
#include <string>

#include "dialog/line_editor.h"
#include "dialog/prompt_line.h"
#include "os/module_profile.h"
#include "screen/drawing.h"
#include "screen/pc_keys.h"
#include "screen/screen_settings.h"

namespace tolvek {

namespace {

constexpr char STOP_MARK = 'T';
constexpr size_t SETUP_RULER = 77;
constexpr size_t RESET_RULER = 72;
// Columns 72 to 79 are shown on the setup ruler but never stored from it.
constexpr size_t STORED_STOPS = SETTABLE_TAB_STOPS;

std::string blank_ruler(size_t positions) {
  return std::string(positions, static_cast<char>(screen_settings().character(ENTRY_LABEL)));
}

// Nothing when the ruler is left with Esc.
std::optional<std::string> edited_ruler() {
  put_bar_text("Tab-Keys Setup", 0, 37, ENTRY_MESSAGE);
  std::string ruler = blank_ruler(SETUP_RULER);
  for (size_t c = 0; c < SETUP_RULER; ++c) {
    if (module_profile().tab_stop(static_cast<int>(c)) != 0) ruler[c] = STOP_MARK;
  }
  if (prompt_line("Set Desired Tab Stops", ruler, PromptFrom::screen) == KEY_ESC) return std::nullopt;
  return ruler;
}

std::string default_ruler() {
  std::string ruler = blank_ruler(RESET_RULER);
  for (const int c : DEFAULT_TAB_STOPS) ruler[c] = STOP_MARK;
  return ruler;
}

}  // namespace

bool setup_tab_keys(int key) {
  const std::optional<std::string> edited = key == SCAN_SHIFT_F2 ? edited_ruler() : default_ruler();
  if (!edited) return false;
  const std::string& ruler = *edited;
  // Ruler position c stands for screen column c; positions past the end of an
  // edited ruler (cut by Shift-F9 or Shift-F10) are no stops.
  for (size_t c = 0; c < STORED_STOPS; ++c) {
    const bool stop = c < ruler.size() && ruler[c] == STOP_MARK;
    module_profile().set_tab_stop(static_cast<int>(c), static_cast<int16_t>(stop ? c : 0));
  }
  return true;
}

}  // namespace tolvek
