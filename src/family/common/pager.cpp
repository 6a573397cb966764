/*
 * Shows a set of pages in a loop: draw the page, read one key, move the page number, draw again.
 * The number counts from 0 and stays between 0 and the last page. What a page says comes from the
 * caller through the functions in Pager.
 */
#include "family/common/pager.h"

#include <algorithm>

#include "family/common/family_program.h"
#include "screen/drawing.h"
#include "screen/pc_keys.h"
#include "screen/screen_settings.h"
#include "screen/video.h"

namespace tolvek::family {

namespace {

void draw_page(const Pager& pager, int shown) {
  clear_work_area();
  show_family_status("<F1>=Help", pager.status(shown));
  clear_window(2, 2, 20, 75, ' ');
  draw_box(1, 1, 77, 22);
  fill_span(23, 0, 80, ENTRY_MENU);
  const std::string where = "Page " + std::to_string(shown + 1) + " of " + std::to_string(pager.pages);
  put_text(where + "   PgDn = next   PgUp = back   F1 = Help   Esc = Leave", 23, 2, ENTRY_MENU);
  fill_span(24, 0, 80, ENTRY_HELP);
  // The caller draws after the box and row 24 are cleared, so its text is not wiped.
  pager.draw(shown);
  set_cursor(24, 79);
}

}  // namespace

void run_pager(const Pager& pager) {
  // Without pages, last would be -1 and clamp would get its bounds reversed.
  if (pager.pages <= 0) return;
  const int last = pager.pages - 1;
  int shown = 0;
  for (;;) {
    draw_page(pager, shown);
    const Key key = read_key();
    if (key.ch == KEY_ESC) return;
    if (key.ch == KEY_ENTER || key.ch == KEY_SPACE) {
      shown = std::min(shown + 1, last);
    } else if (key.ch > KEY_SPACE) {
      // The answer is clamped, so with 5 pages a 9 turns to page 4, the last.
      if (pager.page_for_character) shown = std::clamp(pager.page_for_character(static_cast<char>(key.ch), shown), 0, last);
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

}  // namespace tolvek::family
