#include "dialog/help_on_help.h"

#include <string>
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

}  // namespace

void show_help_on_help() {
  draw_box(1, 3, 73, 13);
  int row = 2;
  for (const std::string_view line : HELP_ON_HELP_TEXT) {
    std::string padded(line);
    padded.resize(LINE_WIDTH, ' ');
    put_text(padded, row++, 4, ENTRY_DATA);
  }
}

}  // namespace tolvek
