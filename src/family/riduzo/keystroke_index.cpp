#include "family/riduzo/keystroke_index.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "family/riduzo/key_index.h"
#include "screen/drawing.h"
#include "screen/pc_keys.h"
#include "screen/screen_settings.h"
#include "screen/video.h"

namespace tolvek::family {

namespace {

constexpr int FIRST_ROW = 2;
constexpr int KEY_COLUMN = 3;
constexpr int USE_COLUMN = 21;

std::string upper(std::string_view text) {
  std::string s(text);
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

void draw_page(int shown) {
  const std::vector<KeyScreen>& index = key_index();
  const KeyScreen& screen = index[static_cast<size_t>(shown)];
  clear_work_area();
  show_family_status("<F1>=Help", "KEYSTROKE INDEX");
  clear_window(2, 2, 20, 75, ' ');
  draw_box(1, 1, 77, 22);
  put_text(" " + upper(screen.name) + " ", 1, 4, ENTRY_MESSAGE);
  put_text(" These keys work " + std::string(screen.where) + " ", 22, 4, ENTRY_MESSAGE);
  int row = FIRST_ROW;
  for (const IndexedKey& key : screen.keys) {
    put_text(key_label(key), row, KEY_COLUMN, ENTRY_FRAME);
    put_text(key.does, row, USE_COLUMN, ENTRY_LABEL);
    ++row;
  }
  fill_span(23, 0, 80, ENTRY_MENU);
  const std::string where = "Page " + std::to_string(shown + 1) + " of " + std::to_string(index.size());
  put_text(where + "   PgDn = next   PgUp = back   F1 = Help   Esc = Leave", 23, 2, ENTRY_MENU);
  fill_span(24, 0, 80, ENTRY_HELP);
  // The pages by name, the one shown marked; a letter goes to its page.
  int column = 1;
  for (size_t i = 0; i < index.size(); ++i) {
    if (static_cast<int>(i) == shown) {
      put_text_reversed(index[i].name, 24, column, ENTRY_HELP);
    } else {
      put_text(index[i].name, 24, column, ENTRY_HELP);
    }
    column += static_cast<int>(index[i].name.size()) + 2;
  }
  set_cursor(24, 79);
}

// The page whose screen's name begins with the letter, or the one shown.
int page_with_initial(int ch, int shown) {
  const std::vector<KeyScreen>& index = key_index();
  for (size_t i = 0; i < index.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(index[i].name[0])) == std::tolower(ch)) return static_cast<int>(i);
  }
  return shown;
}

void run_index(const Arguments&) {
  const int last = static_cast<int>(key_index().size()) - 1;
  int shown = 0;
  for (;;) {
    draw_page(shown);
    const Key key = read_key();
    if (key.ch == KEY_ESC) return;
    if (key.ch == KEY_ENTER || key.ch == KEY_SPACE) {
      shown = std::min(shown + 1, last);
    } else if (key.ch > KEY_SPACE) {
      shown = page_with_initial(key.ch, shown);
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

}  // namespace

const FamilyProgram RIDUZO = {
    .name = "RIDUZO.EXE",
    .title = "RIDUZO",
    .usage = "",
    .help = {"The keystroke index: every key of Tolvek and what it does, a page",
             "for each screen (everywhere, menus, the record screen, editing a",
             "line, prompts, the file picker and the tab ruler).",
             "",
             "PgDn, Down, Enter  next page      PgUp, Up  page back",
             "Home, End  first and last page    a letter  the page of that name",
             "Esc  leave",
             "",
             "Alt-1 to Alt-0 also work as F1 to F10, for desktops that keep the",
             "function keys for themselves."},
    .check_arguments = no_arguments,
    .run = run_index,
};

}  // namespace tolvek::family
