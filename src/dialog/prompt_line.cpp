/*
 * Asks for one line of text on rows 23 and 24 and has it edited in the caller's string. The
 * caption does more than label the question: its wording picks the width of the answer field and
 * whether the first key typed replaces the reply handed in.
 */
#include "dialog/prompt_line.h"

#include <string>
#include <string_view>

#include "dialog/line_editor.h"
#include "dialog/status_line.h"
#include "dialog/version_box.h"
#include "screen/drawing.h"
#include "screen/pc_keys.h"
#include "screen/screen_settings.h"

namespace tolvek {

namespace {

constexpr int CAPTION_ROW = 23;
constexpr int ANSWER_ROW = 24;
constexpr int ANSWER_COLUMN = 3;
constexpr int CLEARED_COLUMNS = 78;
constexpr int DEFAULT_WIDTH = 72;
constexpr std::string_view TAB_STOPS_CAPTION = "Set Desired Tab Stops";

struct WidthRule {
  std::string_view caption_part;
  int width;
};

// Tested in order; a later match wins.
constexpr WidthRule WIDTH_RULES[] = {
    {"Tab Stops", 77},
    {"DOS", 75},
};

// "Set Desired Tab Stops" contains "Tab Stops" and gets 77, the length of the setup ruler; a
// caption with neither part keeps 72.
int answer_width(std::string_view caption) {
  int width = DEFAULT_WIDTH;
  for (const WidthRule& rule : WIDTH_RULES) {
    if (caption.find(rule.caption_part) != std::string_view::npos) width = rule.width;
  }
  return width;
}

}  // namespace

int prompt_line(std::string_view caption, std::string& reply, PromptFrom from) {
  if (from != PromptFrom::screen) show_version_box(1);
  fill_span(CAPTION_ROW, 0, CLEARED_COLUMNS, ENTRY_MENU);
  put_text(caption, CAPTION_ROW, 2, ENTRY_DATA);
  fill_span(ANSWER_ROW, 0, CLEARED_COLUMNS, ENTRY_HELP);
  put_text(">", ANSWER_ROW, 2, ENTRY_HELP);
  // The ruler of tab stops is always edited in place, never typed anew.
  const LineRules rules{.first_key_replaces = caption != TAB_STOPS_CAPTION};
  const int key = edit_line(reply, answer_width(caption), ANSWER_ROW, ANSWER_COLUMN, 0, rules);
  // After Esc both rows stay as they are; after another key they are filled over.
  if (key == KEY_ESC) return key;
  fill_span(ANSWER_ROW, 0, CLEARED_COLUMNS, ENTRY_HELP);
  fill_span(CAPTION_ROW, 0, CLEARED_COLUMNS, ENTRY_MENU);
  return key;
}

}  // namespace tolvek
