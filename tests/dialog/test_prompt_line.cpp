// Prompts on the bottom two rows: their layout, the answer's width and where
// Esc leads.
#include <gtest/gtest.h>

#include <string>

#include "dialog/dialog_fixture.h"
#include "dialog/line_editor.h"
#include "dialog/prompt_line.h"
#include "os/module_profile.h"
#include "screen/pc_keys.h"

namespace tolvek::testing {
namespace {

class PromptLine : public DialogTest {};

// The reply starts empty and is filled with x, so the number of x that come back is the width the
// caption allows.
struct WidthCase {
  std::string caption;
  size_t width;
};

TEST_F(PromptLine, AnswerWidthFollowsTheCaption) {
  // The last caption holds both "Tab Stops" and "DOS" and must get 75, the width of the DOS
  // caption, not the 77 of the tab stops ruler.
  const WidthCase cases[] = {
      {"Enter File Name", 72},
      {"Set Desired Tab Stops", 77},
      {"DOS command or No command and Press Return (\x11\xC4\xD9) for DOS Gateway", 75},
      {"Tab Stops of DOS", 75},
  };
  for (const WidthCase& c : cases) {
    SCOPED_TRACE(c.caption);
    std::string reply;
    // 80 characters are more than the widest answer, 77, so in each case the prompt has to drop
    // the surplus and still accept Enter.
    type(std::string(80, 'x'));
    keys("Enter");
    EXPECT_EQ(prompt_line(c.caption, reply, PromptFrom::screen), 13);
    EXPECT_EQ(reply, std::string(c.width, 'x'));
  }
}

TEST_F(PromptLine, CaptionOnRow23AndAnswerOnRow24) {
  std::string reply = "COINS.TXT";
  // End moves past the last T and Backspace erases it, leaving the eight characters of COINS.TX.
  keys("End BS");
  // The script holds no Enter, so the prompt is left by the exception while it still stands on the
  // screen. That is what lets the checks below read its rows.
  EXPECT_THROW(prompt_line("Enter File Name", reply, PromptFrom::screen), KeyScriptEnded);
  const char menu = static_cast<char>(screen_settings().character(ENTRY_MENU));
  const char help = static_cast<char>(screen_settings().character(ENTRY_HELP));
  // Two pads, 15 characters of caption and 61 pads make up the 78 columns compared.
  EXPECT_EQ(row(23).substr(0, 78), std::string(2, menu) + "Enter File Name" + std::string(61, menu));
  EXPECT_EQ(cell(23, 0).attr, entry_attribute(ENTRY_MENU));
  EXPECT_EQ(cell(23, 2).attr, entry_attribute(ENTRY_DATA));
  // Two pads, the > with eight characters of answer, and 67 pads make 78 again.
  EXPECT_EQ(row(24).substr(0, 78), std::string(2, help) + ">COINS.TX" + std::string(67, help));
  EXPECT_EQ(cell(24, 2).attr, entry_attribute(ENTRY_HELP));
  EXPECT_EQ(cell(24, 3).attr, entry_attribute(ENTRY_DATA));
  // The erased character's cell shows the pad of row 24.
  EXPECT_EQ(cell(24, 11).attr, entry_attribute(ENTRY_HELP));
  EXPECT_EQ(console_.shown_cursor().row, 24);
  // The answer begins at column 3, after the >, so eight characters put the cursor at 3 + 8 = 11.
  EXPECT_EQ(console_.shown_cursor().column, 11);
}

TEST_F(PromptLine, RowsAreClearedWhenTheAnswerIsGiven) {
  std::string reply = "COINS.TXT";
  keys("Down");
  // Down ends the prompt as Enter does, and its own code comes back. A caller has to look at the
  // returned key to tell the two apart.
  EXPECT_EQ(prompt_line("Enter File Name", reply, PromptFrom::screen), 80);
  const char menu = static_cast<char>(screen_settings().character(ENTRY_MENU));
  const char help = static_cast<char>(screen_settings().character(ENTRY_HELP));
  EXPECT_EQ(row(23).substr(0, 78), std::string(78, menu));
  EXPECT_EQ(row(24).substr(0, 78), std::string(78, help));
  EXPECT_EQ(reply, "COINS.TXT");
}

struct OfferedCase {
  const char* what;
  const char* caption;
  int cursor_mode;
  const char* keys;
  std::string answer;
};

// Each case starts from the offered answer 34 with the cursor on the 3. Right then 9 overwrites
// the 4 and gives 39; Del leaves 4, which the 9 overwrites; Backspace has nothing to its left to
// erase, so 9 overwrites the 3 and gives 94. Shift-F9 after Right cuts from the cursor on, leaving
// 3 for the 9 to follow.
const OfferedCase OFFERED_CASES[] = {
    {"a character typed first replaces the offered answer", "Enter Record Number", 2, "9 Enter", "9"},
    {"so does a file name", "Enter File Name", 2, "m i n e . t x t Enter", "mine.txt"},
    {"in cursor mode 0 and 3 too", "Enter Item to Find", 0, "9 Enter", "9"},
    {"", "Enter Item to Find", 3, "9 Enter", "9"},
    {"a Ctrl-letter text replaces it", "Enter Item to Find", 2, "C-a Enter", "Ab"},
    {"Enter keeps it", "Enter Record Number", 2, "Enter", "34"},
    {"End keeps it and typing appends", "Enter Record Number", 2, "End 9 Enter", "349"},
    {"Right keeps it and typing overwrites after it", "Enter Record Number", 2, "Right 9 Enter", "39"},
    {"Ins keeps it and typing inserts", "Enter Record Number", 2, "Ins 9 Ins Enter", "934"},
    {"Del keeps the rest of it", "Enter Record Number", 2, "Del 9 Enter", "9"},
    {"Backspace keeps it", "Enter Record Number", 2, "BS 9 Enter", "94"},
    {"Shift-F9 keeps it for editing", "Enter Record Number", 2, "Right S-F9 9 Enter", "39"},
    {"only the first key replaces", "Enter Record Number", 2, "9 8 Enter", "98"},
    {"in cursor mode 1 typing appends", "Enter Record Number", 1, "9 Enter", "349"},
    {"the tab stops ruler is always edited in place", "Set Desired Tab Stops", 2, "9 Enter", "94"},
};

TEST_F(PromptLine, TheFirstKeyDecidesWhatBecomesOfTheOfferedAnswer) {
  // Entry 0 is the text typed by Ctrl-A, which the C-a case expects to replace the answer as a
  // whole.
  ctrl_macros()[0] = "Ab";
  for (const OfferedCase& c : OFFERED_CASES) {
    SCOPED_TRACE(std::string(c.keys) + " in cursor mode " + std::to_string(c.cursor_mode));
    module_profile().set_cursor_mode(static_cast<CursorMode>(c.cursor_mode));
    // The prompt edits the reply in place, so each case needs the offered answer set afresh.
    std::string reply = "34";
    keys(c.keys);
    EXPECT_EQ(prompt_line(c.caption, reply, PromptFrom::menu), 13);
    EXPECT_EQ(reply, c.answer);
  }
}

TEST_F(PromptLine, TheReplacedAnswerLeavesNothingOnTheRow) {
  std::string reply = "COINS.TXT";
  keys("m");
  EXPECT_THROW(prompt_line("Enter File Name", reply, PromptFrom::menu), KeyScriptEnded);
  const char help = static_cast<char>(screen_settings().character(ENTRY_HELP));
  // The old answer filled columns 3 to 11. Reading columns 2 to 13 covers all of it and shows pads
  // wherever m did not land.
  EXPECT_EQ(row(24).substr(2, 12), ">m" + std::string(10, help));
}

TEST_F(PromptLine, EscIsReturnedWithTheReplyAsTyped) {
  for (const PromptFrom from : {PromptFrom::menu, PromptFrom::screen}) {
    SCOPED_TRACE(static_cast<int>(from));
    std::string reply;
    keys("a b Esc");
    // Esc does not restore or empty the reply, so a caller that wants to drop the answer must go
    // by the returned key.
    EXPECT_EQ(prompt_line("Enter Item to Find", reply, from), KEY_ESC);
    EXPECT_EQ(reply, "ab");
  }
}

}  // namespace
}  // namespace tolvek::testing
