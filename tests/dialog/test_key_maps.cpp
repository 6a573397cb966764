/*
 * Draws the shift-state indicators of row 0 and the two key maps on the in-memory console and
 * reads the cells back. Each test puts its state in place first (shift state, Ctrl texts or Alt-F
 * entries of the module profile), makes one drawing call, then compares characters and attributes.
 * No keys are queued, because the functions under test draw and return. Fill characters and
 * colours are looked up in the screen settings at run time, so the expectations follow the colour
 * scheme.
 */
#include "dialog/key_maps.h"

#include <gtest/gtest.h>

#include <string>

#include "dialog/dialog_fixture.h"
#include "dialog/line_editor.h"
#include "os/module_profile.h"
#include "screen/console.h"
#include "screen/screen_settings.h"

namespace tolvek {
namespace {

using testing::DialogTest;

class KeyMaps : public DialogTest {
 protected:
  static std::string entry_run(int entry, size_t count) {
    return std::string(count, static_cast<char>(screen_settings().character(entry)));
  }
};

// One shift state with the 18 characters it must produce; insert, Caps Lock and Num Lock each
// choose between two words.
struct IndicatorCase {
  uint16_t shift_state;
  const char* row_text;  // columns 61 to 78, '~' for the title character
};

class Indicators : public KeyMaps, public ::testing::WithParamInterface<IndicatorCase> {};

TEST_P(Indicators, ShowTheShiftStateAtTheRightOfRowZero) {
  shift_state() = GetParam().shift_state;
  show_indicators();
  std::string expected = GetParam().row_text;
  // The title character is a setting, so the literals carry '~' and get the real character here,
  // before the comparison.
  for (char& c : expected) {
    if (c == '~') c = static_cast<char>(screen_settings().character(ENTRY_TITLE));
  }
  EXPECT_EQ(text_at(0, 61, 18), expected);
  // Columns 60 and 79 lie just outside the 18 columns from 61 to 78; blanks there show that the
  // indicators keep to their room.
  EXPECT_EQ(cell(0, 60).ch, ' ');
  EXPECT_EQ(cell(0, 79).ch, ' ');
  EXPECT_EQ(cell(0, 62).attr, entry_attribute(ENTRY_TITLE));
}

INSTANTIATE_TEST_SUITE_P(
    ShiftStates, Indicators,
    ::testing::Values(IndicatorCase{SHIFT_INSERT, "~Ins~NCap~Num Off~"},
                      IndicatorCase{SHIFT_CAPS_LOCK | SHIFT_NUM_LOCK, "~Ovr~Caps~Num On~~"},
                      IndicatorCase{0, "~Ovr~NCap~Num Off~"}));

TEST_F(KeyMaps, CtrlKeyMapListsTheTextsBesideTheirLetters) {
  // Slots follow the listed letters, not the alphabet: slot 0 is A on row 2, and slot 18 is W on
  // row 2 + 18 = 20.
  ctrl_macros()[0] = "first text";
  ctrl_macros()[18] = "last text";
  // The result is 1 when some text is defined and 0 when none is, as the next test shows.
  EXPECT_EQ(show_ctrl_key_map(0), 1);

  EXPECT_EQ(text_at(2, 3, 1), "A");
  EXPECT_EQ(cell(2, 3).attr, reversed_attribute(ENTRY_DATA));
  EXPECT_EQ(text_at(2, 5, 10), "first text");
  EXPECT_EQ(cell(2, 5).attr, entry_attribute(ENTRY_DATA));
  EXPECT_EQ(text_at(9, 3, 1), "J");  // H and I are Backspace and Tab
  EXPECT_EQ(text_at(20, 3, 1), "W");
  EXPECT_EQ(text_at(20, 5, 9), "last text");

  EXPECT_EQ(text_at(1, 1, 13), "\xd5\xcd\xcd" "Ctrl-Keys ");
  EXPECT_EQ(text_at(2, 1, 2), "\xc0\x10");
  EXPECT_EQ(cell(1, 75).ch, 191);
  EXPECT_EQ(cell(2, 4).ch, 179);
  EXPECT_EQ(cell(10, 75).ch, 179);
  EXPECT_EQ(cell(21, 4).ch, 192);
  EXPECT_EQ(cell(21, 75).ch, 217);

  // The status line goes over the map without clearing it.
  EXPECT_EQ(text_at(0, 36, 17), "CURRENT MACRO SET");
  EXPECT_EQ(text_at(0, 10, 10), "<Esc>=Main");
  EXPECT_EQ(text_at(2, 5, 10), "first text");
}

TEST_F(KeyMaps, BlankTextsCountAsUndefinedAndShowTheVersionBox) {
  for (std::string& text : ctrl_macros()) text = " ";
  // One slot is empty and the others hold a single blank, so both forms of an undefined text are
  // covered.
  ctrl_macros()[4] = "";
  EXPECT_EQ(show_ctrl_key_map(0), 0);
  EXPECT_EQ(text_at(0, 32, 25), "Press <F4> to Load Macros");
  EXPECT_EQ(cell(2, 17).ch, 201);
  EXPECT_EQ(cell(12, 5).ch, screen_settings().character(ENTRY_BACKDROP));
}

TEST_F(KeyMaps, QuietCtrlKeyMapLeavesTheStatusLineToTheCaller) {
  ctrl_macros()[2] = "text";
  // With argument 1 the map is drawn the same way, but row 0 stays plain title characters.
  EXPECT_EQ(show_ctrl_key_map(1), 1);
  EXPECT_EQ(text_at(0, 0, 79), entry_run(ENTRY_TITLE, 79));
  EXPECT_EQ(text_at(4, 5, 4), "text");
}

TEST_F(KeyMaps, AltFMapShowsDescriptionsAndCommands) {
  module_profile().set_alt_description(0, "Word processor");
  module_profile().set_alt_command(0, "wp letter.txt");
  // Descriptions start at column 9 and commands at column 44, which leaves 44 - 9 = 35 columns, so
  // 35 of the 40 characters remain and "ls" follows directly.
  module_profile().set_alt_description(1, std::string(40, 'd'));
  module_profile().set_alt_command(1, "ls");
  module_profile().set_alt_command(9, std::string(40, 'c'));
  show_alt_f_map();

  EXPECT_EQ(cell(2, 17).ch, 201);  // over the version box
  EXPECT_EQ(cell(9, 0).ch, 218);
  EXPECT_EQ(cell(9, 78).ch, 191);
  EXPECT_EQ(cell(21, 0).ch, 192);
  EXPECT_EQ(cell(21, 78).ch, 217);
  EXPECT_EQ(text_at(9, 21, 36), "Alt-F1 THRU Alt-F10 FUNCTION KEY MAP");
  EXPECT_EQ(cell(9, 21).attr, entry_attribute(ENTRY_MESSAGE));

  EXPECT_EQ(text_at(10, 1, 7), "\xc4Keys\xc4\xc4");
  EXPECT_EQ(text_at(10, 20, 12), "Descriptions");
  EXPECT_EQ(text_at(10, 57, 8), "Commands");
  EXPECT_EQ(text_at(10, 77, 1), "\xc4");
  EXPECT_EQ(cell(10, 9).attr, reversed_attribute(ENTRY_DATA));

  EXPECT_EQ(text_at(11, 1, 30), "Alt-F1  Word processor        ");
  EXPECT_EQ(text_at(11, 44, 13), "wp letter.txt");
  EXPECT_EQ(text_at(12, 9, 37), std::string(35, 'd') + "ls");
  // An empty key shows only its name; a long command is clipped at the edge.
  EXPECT_EQ(text_at(13, 1, 77), "Alt-F3" + std::string(71, ' '));
  EXPECT_EQ(text_at(20, 1, 8), "Alt-F10 ");
  // From column 44 to the end of the row there is room for 80 - 44 = 36 of the 40 characters.
  EXPECT_EQ(text_at(20, 44, 36), std::string(36, 'c'));

  EXPECT_EQ(text_at(0, 34, 20), "CUSTOM FUNCTION KEYS");
}

}  // namespace
}  // namespace tolvek
