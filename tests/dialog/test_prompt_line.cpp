// Prompts on the bottom two rows: their layout, the answer's width and where
// Esc leads.
#include <gtest/gtest.h>

#include <string>

#include "dialog/dialog_fixture.h"
#include "dialog/line_editor.h"
#include "screen/pc_keys.h"

namespace tolvek::testing {
namespace {

class PromptLine : public DialogTest {};

struct WidthCase {
  std::string caption;
  size_t width;
};

TEST_F(PromptLine, AnswerWidthFollowsTheCaption) {
  const WidthCase cases[] = {
      {"Enter File Name", 72},
      {"Set Desired Tab Stops", 77},
      {"DOS command or No command and Press Return (\x11\xC4\xD9) for DOS Gateway", 75},
      {"Tab Stops of DOS", 75},
  };
  for (const WidthCase& c : cases) {
    SCOPED_TRACE(c.caption);
    std::string reply;
    type(std::string(80, 'x'));
    keys("Enter");
    EXPECT_EQ(prompt_line(c.caption, reply, PromptFrom::screen), 13);
    EXPECT_EQ(reply, std::string(c.width, 'x'));
  }
}

TEST_F(PromptLine, CaptionOnRow23AndAnswerOnRow24) {
  std::string reply = "COINS.TXT";
  keys("End BS");
  EXPECT_THROW(prompt_line("Enter File Name", reply, PromptFrom::screen), KeyScriptEnded);
  const char menu = static_cast<char>(screen_settings.character(ENTRY_MENU));
  const char help = static_cast<char>(screen_settings.character(ENTRY_HELP));
  EXPECT_EQ(row(23).substr(0, 78), std::string(2, menu) + "Enter File Name" + std::string(61, menu));
  EXPECT_EQ(cell(23, 0).attr, entry_attribute(ENTRY_MENU));
  EXPECT_EQ(cell(23, 2).attr, entry_attribute(ENTRY_DATA));
  EXPECT_EQ(row(24).substr(0, 78), std::string(2, help) + ">COINS.TX" + std::string(67, help));
  EXPECT_EQ(cell(24, 2).attr, entry_attribute(ENTRY_HELP));
  EXPECT_EQ(cell(24, 3).attr, entry_attribute(ENTRY_DATA));
  // The erased character's cell shows the pad of row 24.
  EXPECT_EQ(cell(24, 11).attr, entry_attribute(ENTRY_HELP));
  EXPECT_EQ(console_.shown_cursor().row, 24);
  EXPECT_EQ(console_.shown_cursor().column, 11);
}

TEST_F(PromptLine, RowsAreClearedWhenTheAnswerIsGiven) {
  std::string reply = "COINS.TXT";
  keys("Down");
  EXPECT_EQ(prompt_line("Enter File Name", reply, PromptFrom::screen), 80);
  const char menu = static_cast<char>(screen_settings.character(ENTRY_MENU));
  const char help = static_cast<char>(screen_settings.character(ENTRY_HELP));
  EXPECT_EQ(row(23).substr(0, 78), std::string(78, menu));
  EXPECT_EQ(row(24).substr(0, 78), std::string(78, help));
  EXPECT_EQ(reply, "COINS.TXT");
}

TEST_F(PromptLine, EscIsReturnedWithTheReplyAsTyped) {
  for (const PromptFrom from : {PromptFrom::menu, PromptFrom::screen}) {
    SCOPED_TRACE(static_cast<int>(from));
    std::string reply;
    keys("a b Esc");
    EXPECT_EQ(prompt_line("Enter Item to Find", reply, from), KEY_ESC);
    EXPECT_EQ(reply, "ab");
  }
}

}  // namespace
}  // namespace tolvek::testing
