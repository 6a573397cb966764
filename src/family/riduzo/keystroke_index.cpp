/*
 * Shows the key table a page at a time. run_index gives run_pager the number of pages and the
 * functions it needs: draw_page paints the page with a given number, and page_with_initial turns a
 * typed character into such a number. A page number is an index into key_index(), so it must stay
 * below the table's size.
 */
#include "family/riduzo/keystroke_index.h"

#include <cctype>
#include <string>
#include <vector>

#include "family/common/pager.h"
#include "family/riduzo/key_index.h"
#include "screen/drawing.h"
#include "screen/screen_settings.h"

namespace tolvek::family {

namespace {

constexpr int FIRST_ROW = 2;
constexpr int KEY_COLUMN = 3;
constexpr int USE_COLUMN = 21;

std::string upper(std::string_view text) {
  std::string s(text);
  // The cast to unsigned char matters: std::toupper is undefined for a negative char other than
  // EOF.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

void draw_page(int shown) {
  const std::vector<KeyScreen>& index = key_index();
  const KeyScreen& screen = index[static_cast<size_t>(shown)];
  put_text(" " + upper(screen.name) + " ", 1, 4, ENTRY_MESSAGE);
  put_text(" These keys work " + std::string(screen.where) + " ", 22, 4, ENTRY_MESSAGE);
  int row = FIRST_ROW;
  // One row for each key, without wrapping: 20 keys fill rows 2 to 21, just above the line on row
  // 22.
  for (const IndexedKey& key : screen.keys) {
    put_text(key_label(key), row, KEY_COLUMN, ENTRY_FRAME);
    put_text(key.does, row, USE_COLUMN, ENTRY_LABEL);
    ++row;
  }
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
}

// The page whose screen's name begins with the letter, or the one shown.
int page_with_initial(char ch, int shown) {
  const std::vector<KeyScreen>& index = key_index();
  for (size_t i = 0; i < index.size(); ++i) {
    // Letter case is ignored and the first match wins: "p" gives page 6, "Prompts". A character
    // that fits no name leaves the page as it is.
    if (std::tolower(static_cast<unsigned char>(index[i].name[0])) == std::tolower(static_cast<unsigned char>(ch))) {
      return static_cast<int>(i);
    }
  }
  return shown;
}

void run_index(const Arguments&) {
  run_pager({
      .pages = static_cast<int>(key_index().size()),
      .status = [](int) { return std::string("KEYSTROKE INDEX"); },
      .draw = draw_page,
      .page_for_character = page_with_initial,
  });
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
