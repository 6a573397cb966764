/*
 * Draws a fixed page of help text inside a box, from lines padded to equal width at compile time
 * so that each one overwrites its whole row.
 */
#include "dialog/help_on_help.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <string_view>

#include "dialog/status_line.h"
#include "screen/drawing.h"
#include "screen/screen_settings.h"

namespace tolvek {

namespace {

constexpr size_t LINE_WIDTH = 71;

constexpr std::string_view HELP_ON_HELP_TEXT[] = {
    "",
    "    ",
    "",
    " RoDeze is a program to display a file organized by topic.  If you",
    " select the \"General\" or \"Specific\" help-on-help items, RoDeze will",
    " activate and open one of the following files:",
    " \xfe General   : ONDRIX42.HLP",  // ■
    " \xfe Specific  : DIDUVI42.HLP",
    " RiDuzo is a program to display the keys to press for specific func-",
    " tions If you select \"Keystrokes\", RiDuzo will activate to assist",
    " you.",
};

// The lines padded with blanks to the box's width, made once.
constexpr auto PADDED_LINES = [] {
  std::array<std::array<char, LINE_WIDTH>, std::size(HELP_ON_HELP_TEXT)> lines{};
  for (size_t row = 0; row < lines.size(); ++row) {
    lines[row].fill(' ');
    // A text longer than LINE_WIDTH would write past its row, which constant evaluation rejects,
    // so the mistake stops the build.
    std::copy(HELP_ON_HELP_TEXT[row].begin(), HELP_ON_HELP_TEXT[row].end(), lines[row].begin());
  }
  return lines;
}();

}  // namespace

void show_help_on_help() {
  // The frame takes one cell on each side: 13 rows by 73 columns leave room for the 11 lines of
  // 71, on rows 2 to 12 from column 4.
  draw_box(1, 3, 73, 13);
  int row = 2;
  for (const auto& line : PADDED_LINES) put_text(std::string_view(line.data(), line.size()), row++, 4, ENTRY_DATA);
}

}  // namespace tolvek
