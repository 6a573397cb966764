/*
 * Draws a box of three labelled rows from the module profile, as wide as its longest value needs;
 * it only reads the profile.
 */
#include "files/defaults_panel.h"

#include <algorithm>
#include <string>

#include "os/module_profile.h"
#include "screen/drawing.h"
#include "screen/screen_settings.h"

namespace tolvek {

namespace {

inline constexpr int PANEL_TOP = 10;
inline constexpr int PANEL_LEFT = 16;
inline constexpr int LABEL_COLUMN = 17;
inline constexpr int BAR_COLUMN = 22;
inline constexpr int VALUE_COLUMN = 24;
inline constexpr int SHADED_BAR = 177;
inline constexpr size_t MIN_WIDTH = 12;

std::string filter_text(const std::string& filter) {
  // The order matters: tested later, "*.*" would come out as "*". Otherwise "*.html" gives "htm",
  // and a filter such as "data*" is shown as it is.
  if (filter == "*.*") return "All Files";
  if (!filter.starts_with("*.")) return filter;
  if (filter.size() == 2) return "No extensions";
  return filter.substr(2, 3);
}

}  // namespace

void show_defaults_panel(bool records_loaded) {
  const ModuleProfile& profile = module_profile();
  const std::string directory = profile.default_directory();
  const std::string last = profile.last_file_name();
  const std::string filter = profile.file_filter();
  // Long file names are kept whole, so the last one widens the panel too.
  const int w =
      static_cast<int>(std::max({directory.size(), filter.size(), last.size(), MIN_WIDTH}));

  // At the least width of 12 the box spans columns 16 to 37 and the bars 22 to 36, which just
  // holds the 13 letters of "No extensions".
  draw_box(PANEL_TOP, PANEL_LEFT, w + 10, 5);
  put_text("Defaults", PANEL_TOP, (w + 10) / 2 + 12, ENTRY_MESSAGE);
  struct Line {
    const char* label;
    std::string value;
  };
  const Line lines[] = {
      {"Source", directory},
      {records_loaded ? "File  " : "Last  ", last},
      {"Filter", filter_text(filter)},
  };
  int row = PANEL_TOP + 1;
  for (const Line& line : lines) {
    // The bar comes first because a six-character label ends in its first column, 22.
    clear_window(row, BAR_COLUMN, 1, w + 3, SHADED_BAR);
    put_text(line.label, row, LABEL_COLUMN, ENTRY_LABEL);
    put_text_reversed(line.value, row, VALUE_COLUMN, ENTRY_LABEL);
    ++row;
  }
}

}  // namespace tolvek
