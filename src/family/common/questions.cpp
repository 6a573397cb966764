/*
 * Asks on the bottom rows and reduces the answer to a bool, true only for a chosen Yes or an
 * Enter. After F1 both questions end as refused instead of asking again, since the help box has
 * covered the rows.
 */
#include "family/common/questions.h"

#include "dialog/line_editor.h"
#include "dialog/menu.h"
#include "family/common/family_program.h"
#include "screen/drawing.h"
#include "screen/pc_keys.h"
#include "screen/screen_settings.h"

namespace tolvek::family {

namespace {

constexpr int QUESTION_ROW = 22;
constexpr int CAPTION_ROW = 23;
constexpr int ANSWER_ROW = 24;
constexpr int ANSWER_WIDTH = 75;

}  // namespace

bool ask_yes_no(std::string_view question, std::string_view yes) {
  fill_span(QUESTION_ROW, 0, 80, ENTRY_MESSAGE);
  put_text(question.substr(0, 78), QUESTION_ROW, 1, ENTRY_MESSAGE);
  fill_span(CAPTION_ROW, 0, 80, ENTRY_MENU);
  Menu menu;
  menu.label = "NoYes";
  menu.help_lines = {"Leave everything as it is", yes};
  menu.keeps_screen = true;
  const MenuResult result = run_menu_bar(menu);
  if (result.kind == MenuResult::Kind::key && result.key == Key{0, SCAN_F1}) show_family_help();
  // Item 1 is Yes, as in help_lines; leaving by a key is never a Yes.
  return result.kind == MenuResult::Kind::item && result.item == 1;
}

bool ask_for_text(std::string_view caption, std::string& text) {
  fill_span(CAPTION_ROW, 0, 80, ENTRY_MENU);
  put_text(caption.substr(0, 76), CAPTION_ROW, 2, ENTRY_DATA);
  fill_span(ANSWER_ROW, 0, 80, ENTRY_HELP);
  put_text(">", ANSWER_ROW, 2, ENTRY_HELP);
  for (;;) {
    // The caller's own string is edited, so it may have changed even when false comes back. Any
    // other key that ends the edit resumes it with the text so far.
    const int key = edit_line(text, ANSWER_WIDTH, ANSWER_ROW, 3, 0);
    if (key == KEY_ENTER) return true;
    if (key == KEY_ESC) return false;
    // The help box covers the caller's screen, which is drawn anew.
    if (key == SCAN_F1) {
      show_family_help();
      return false;
    }
  }
}

}  // namespace tolvek::family
