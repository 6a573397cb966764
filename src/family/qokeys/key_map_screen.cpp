#include <algorithm>
#include <string>

#include "family/qokeys/key_pages.h"
#include "screen/drawing.h"
#include "screen/pc_keys.h"
#include "screen/screen_settings.h"
#include "screen/video.h"

namespace tolvek::family {

namespace {

void draw_page(const std::vector<KeyPage>& pages, int shown) {
  const KeyPage& page = pages[static_cast<size_t>(shown)];
  clear_work_area();
  show_family_status("<F1>=Help", page.title);
  clear_window(2, 2, 20, 75, ' ');
  draw_box(1, 1, 77, 22);
  put_text(" " + page.title + " ", 1, 4, ENTRY_MESSAGE);
  if (!page.source.empty()) put_text(" " + page.source.substr(0, 70) + " ", 22, 4, ENTRY_MESSAGE);
  int row = 2;
  for (const KeyLine& line : page.lines) {
    put_text(line.key, row, 4, ENTRY_FRAME);
    put_text(line.use.substr(0, 62), row, 15, ENTRY_LABEL);
    ++row;
  }
  fill_span(23, 0, 79, ENTRY_MENU);
  const std::string where = "Page " + std::to_string(shown + 1) + " of " + std::to_string(pages.size());
  put_text(where + "    PgDn = next   PgUp = back   F1 = Help   Esc = Leave", 23, 2, ENTRY_MENU);
  fill_span(24, 0, 79, ENTRY_HELP);
  set_cursor(24, 0);
}

void run_key_maps(const Arguments& arguments) {
  const bool module_first = !arguments.empty() && arguments[0] == MODULE_ARGUMENT;
  const std::vector<KeyPage> pages = key_pages(read_key_sources(), module_first);
  const int last = static_cast<int>(pages.size()) - 1;
  int shown = 0;
  for (;;) {
    draw_page(pages, shown);
    const Key key = read_key();
    if (key.ch == KEY_ESC) return;
    if (key.ch == KEY_ENTER || key.ch == KEY_SPACE) {
      shown = std::min(shown + 1, last);
    } else if (key.ch == 0) {
      switch (key.scan) {
        case SCAN_F1: show_family_help(); break;
        case SCAN_PGDN: case SCAN_DOWN: case SCAN_RIGHT: shown = std::min(shown + 1, last); break;
        case SCAN_PGUP: case SCAN_UP: case SCAN_LEFT: shown = std::max(shown - 1, 0); break;
        case SCAN_HOME: shown = 0; break;
        case SCAN_END: shown = last; break;
        default: break;
      }
    }
  }
}

std::string one_argument_at_most(const Arguments& arguments) {
  return arguments.size() <= 1 ? std::string() : "takes one argument at most, was given " + std::to_string(arguments.size());
}

}  // namespace

const FamilyProgram QOKEYS = {
    .name = "QOKEYS",
    .title = "QOKEYS",
    .usage = "[DI]",
    .help = {"Shows the function-key maps of the family, a page at a time: the",
             "family's function keys, the Ctrl-key texts of QOMACT.HLP, Tolvek's",
             "Shift-F and Ctrl-F keys and its Alt-F commands from TOLVEK.QOB.",
             "Started with DI (as Tolvek starts it), Tolvek's keys come first.",
             "",
             "PgDn, Down, Enter  next page      PgUp, Up  page back",
             "Home, End  first and last page    Esc  leave"},
    .check_arguments = one_argument_at_most,
    .run = run_key_maps,
};

}  // namespace tolvek::family
