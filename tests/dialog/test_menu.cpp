/*
 * Runs the bottom-line menus on queued keys and checks how they end, what they draw and what their
 * table holds. Most tests go through run_menu, which returns an item or leaves by an exception;
 * the fixture turns either into a short phrase to compare. The tests of run_menu_bar look one
 * level lower, at the result before a key has been turned into a destination. The last tests need
 * no screen: they cut labels into words and match the table's slots against the known menus.
 */
#include "dialog/menu.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "dialog/dialog_fixture.h"
#include "dialog/line_editor.h"
#include "dialog/menu_table.h"
#include "dialog/program_policy.h"
#include "os/control_codes.h"
#include "os/module_profile.h"
#include "records/record_list.h"
#include "screen/drawing.h"
#include "screen/screen_settings.h"
#include "shell/session.h"
#include "support/arrivals.h"
#include "support/scenario.h"

namespace tolvek {
namespace {

using testing::DialogTest;
using testing::OneRecord;

// Written into the work area before a menu runs; whether it is still there afterwards tells if the
// area was cleared or drawn over.
const std::string MARK = "MARK";

// Inside this fixture and the classes derived from it the name Menu means the fixture, so the
// program's own type has to be written ::tolvek::Menu.
class Menu : public DialogTest {
 protected:
  // How run_menu ended on the keys given, in words.
  std::string outcome(int menu_id, std::string_view key_names) {
    // Keys are queued before the menu starts, since it reads them until something ends it. Items
    // count from 0. Running out of keys is a normal outcome here, "waiting"; an exception of
    // another type passes through and fails the test.
    keys(key_names);
    try {
      return "item " + std::to_string(run_menu(menu_id));
    } catch (const DestinationJump& raised) {
      return "to " + describe(raised.arrival);
    } catch (const ResumeEditing&) {
      return "resume editing";
    } catch (const KeyScriptEnded&) {
      return "waiting";
    } catch (const ProgramEnd&) {
      return "program end";
    }
  }
  // Opens a menu and leaves it waiting for a key, to look at the screen.
  void open(int menu_id, std::string_view key_names = "") {
    // Ending on "waiting" is checked because a menu that had ended could have cleared what the
    // test is about to look at.
    EXPECT_EQ(outcome(menu_id, key_names), "waiting");
  }
  // A row as drawn, with '=' for the menu line's character, '>' for the
  // marker and '_' for the help line's.
  static std::string row_picture(int r) {
    std::string text = row(r);
    for (char& c : text) {
      // The original byte is kept in ch, so a character that has just been replaced is not
      // translated a second time. The detour through uint8_t matters for codes above 127, which a
      // signed char would hold as negative numbers.
      const auto ch = static_cast<uint8_t>(c);
      if (ch == screen_settings().character(ENTRY_MENU)) c = '=';
      if (ch == 16) c = '>';
      if (ch == screen_settings().character(ENTRY_HELP)) c = '_';
    }
    return text;
  }
  static void mark_work_area() { put_text(MARK, 12, 30, ENTRY_DATA); }
  static bool work_area_kept() { return text_at(12, 30, 4) == MARK; }
};

TEST_F(Menu, DrawsItsWordsTwoApartWithTheMarkerAndTheHelpLine) {
  open(MENU_MAIN_RECORDS);
  // The marker takes the second of the two cells before the current word, so the words stay in
  // place as it moves: New starts at column 3 and Open at column 8.
  EXPECT_EQ(row_picture(23).substr(0, 78),
            " =>New==Open==Path==Help==Exit==Utility==Continue==Save==As==Memory" + std::string(11, '='));
  EXPECT_EQ(row_picture(24).substr(0, 79), "___Make a New File" + std::string(61, '_'));
  EXPECT_EQ(text_at(0, 64, 11), "Select \x10 \x11 ");
  EXPECT_EQ(cell(0, 64).attr, entry_attribute(ENTRY_TITLE));

  EXPECT_EQ(cell(23, 2).attr, entry_attribute(ENTRY_DATA));  // the marker
  // The initial is set off because typing that letter picks the item.
  EXPECT_EQ(cell(23, 8).attr, reversed_attribute(ENTRY_DATA));  // the initial O
  EXPECT_EQ(cell(23, 9).attr, entry_attribute(ENTRY_MENU));
  EXPECT_EQ(cell(24, 3).attr, entry_attribute(ENTRY_HELP));
}

TEST_F(Menu, MarkerAndHelpLineFollowTheCurrentItem) {
  // Two steps from New lead to Path, whose marker stands at column 13, and the cell before New is
  // a plain line character again.
  open(MENU_MAIN_RECORDS, "Right Right");
  EXPECT_EQ(row_picture(23).substr(0, 20), " ==New==Open=>Path==");
  EXPECT_EQ(row_picture(24).substr(3, 15), "Path Utilities_");
  // The main menu without records shares the help lines of the full one.
  open(MENU_MAIN, "End");
  EXPECT_EQ(row_picture(23).substr(0, 41), " ==New==Open==Path==Help==Exit=>Utility==");
  EXPECT_EQ(text_at(24, 3, 14), "Utilities Menu");
}

// A key acted on at once that draws over the menu's rows, as far as it draws.
KeyUse hash_key_fills_the_bottom_rows(Key key, KeyContext) {
  // none passes the key on to the menu, while done reports it as handled, after which the menu
  // goes on with its current item.
  if (key.ch != '#') return KeyUse::none;
  for (const int r : {23, 24}) fill_chars(r, 0, '#', 79);
  return KeyUse::done;
}

// Keys that are nothing to the menu leave its rows as they were, and after
// a key acted on at once they are drawn again, as the current item has them.
TEST_F(Menu, RowsAfterKeysOfNoUseOrActedOnAreThoseOfTheCurrentItem) {
  open(MENU_MAIN_RECORDS, "Right");
  // Copies of both rows with item 1 current, the reference for the two runs that follow.
  const auto menu_line = screen_grid()[23];
  const auto help_line = screen_grid()[24];
  // No word of this menu begins with z, q or 5. Up and Down do act, but cancel out: from item 1 to
  // 0 and back.
  open(MENU_MAIN_RECORDS, "Right z q 5 Up Down");
  EXPECT_EQ(screen_grid()[23], menu_line);
  EXPECT_EQ(screen_grid()[24], help_line);

  // Installed after the reference rows were taken. The hook overwrites columns 0 to 78 of both
  // rows; the menu then restores the help line and the marker at column 7, but not its words.
  install_program_policy({.take_key = hash_key_fills_the_bottom_rows});
  open(MENU_MAIN_RECORDS, "Right #");
  EXPECT_EQ(row(23).substr(0, 7), "#######");  // the menu's words are its caller's to draw again
  EXPECT_EQ(screen_grid()[24], help_line);
  EXPECT_EQ(cell(23, 7), menu_line[7]);  // the marker
}

// name becomes part of the GoogleTest name, so it must be unique in its suite and made of letters
// and digits; outcome is a phrase as the fixture builds it.
struct KeyCase {
  const char* name;
  int menu_id;
  const char* keys;
  const char* outcome;
};

class MenuKeys : public Menu, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(MenuKeys, EndAsExpected) {
  EXPECT_EQ(outcome(GetParam().menu_id, GetParam().keys), GetParam().outcome);
}

// An initial or a digit ends the menu without Enter, in either case of the letter, and one that
// begins no word is passed over. The digit 0 stands for the tenth item, number 9. Two steps right
// and one Up make 0, 1, 2, 1, so Enter then gives item 1.
INSTANTIATE_TEST_SUITE_P(
    Selection, MenuKeys,
    ::testing::Values(KeyCase{"FreshEnter", MENU_SORT, "Enter", "item 0"},
                      KeyCase{"LowerInitial", MENU_MAIN_RECORDS, "s", "item 7"},
                      KeyCase{"UpperInitial", MENU_MAIN_RECORDS, "S", "item 7"},
                      KeyCase{"InitialA", MENU_MAIN_RECORDS, "a", "item 8"},
                      KeyCase{"InitialC", MENU_MAIN_RECORDS, "c", "item 6"},
                      KeyCase{"DigitZero", MENU_ALT_F_KEY, "0", "item 9"},
                      KeyCase{"NoSuchInitial", MENU_SORT, "5 z Enter", "item 0"},
                      KeyCase{"LongWord", MENU_DIRECTORY, "f", "item 2"},
                      KeyCase{"HelpMenuTime", MENU_HELP, "t", "item 8"},
                      KeyCase{"CurrentItemAfterMoves", MENU_EXIT, "Right Right Up Enter", "item 1"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// The exit menu has three items, so its last is item 2. Up and Left differ on the first item: Left
// and shift-Tab wrap round to the last, Up stays. On the last item Right, Down, Tab and the space
// bar all wrap to the first. In the sort menu End is item 3, and two steps left give item 1.
INSTANTIATE_TEST_SUITE_P(
    Movement, MenuKeys,
    ::testing::Values(KeyCase{"LeftOnFirstWraps", MENU_EXIT, "Left Enter", "item 2"},
                      KeyCase{"ShiftTabOnFirstWraps", MENU_EXIT, "S-Tab Enter", "item 2"},
                      KeyCase{"UpOnFirstStays", MENU_EXIT, "Up Enter", "item 0"},
                      KeyCase{"RightOnLastWraps", MENU_EXIT, "End Right Enter", "item 0"},
                      KeyCase{"DownOnLastWraps", MENU_EXIT, "End Down Enter", "item 0"},
                      KeyCase{"TabOnLastWraps", MENU_EXIT, "End Tab Enter", "item 0"},
                      KeyCase{"SpaceOnLastWraps", MENU_EXIT, "End Space Enter", "item 0"},
                      KeyCase{"TabAndSpaceMoveRight", MENU_SORT, "Tab Space Enter", "item 2"},
                      KeyCase{"LeftAndShiftTabMoveLeft", MENU_SORT, "End Left S-Tab Enter", "item 1"},
                      KeyCase{"HomeGoesToFirst", MENU_SORT, "End Home Enter", "item 0"},
                      KeyCase{"OtherKeysDoNothing", MENU_SORT, "PgDn Del C-a Enter", "item 0"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// Escape leads to the utilities menu from the Alt-F key, table, cursor and special menus, and to
// the main menu from the others listed. A slash does the same as Esc in the two menus tried. The
// full main menu is absent because its Escape begins the exit and has its own test.
INSTANTIATE_TEST_SUITE_P(
    Escape, MenuKeys,
    ::testing::Values(KeyCase{"Main", MENU_MAIN, "Esc", "to main menu"},
                      KeyCase{"MainSlash", MENU_MAIN, "/", "to main menu"},
                      KeyCase{"Help", MENU_HELP, "Esc", "to main menu"},
                      KeyCase{"ClearConfirm", MENU_CLEAR_CONFIRM, "Esc", "to main menu"},
                      KeyCase{"AltFKey", MENU_ALT_F_KEY, "Esc", "to utilities menu"},
                      KeyCase{"AltFField", MENU_ALT_F_FIELD, "Esc", "to main menu"},
                      KeyCase{"Exit", MENU_EXIT, "Esc", "to main menu"},
                      KeyCase{"HelpOnHelp", MENU_HELP_ON_HELP, "Esc", "to main menu"},
                      KeyCase{"Directory", MENU_DIRECTORY, "Esc", "to main menu"},
                      KeyCase{"Utilities", MENU_UTILITIES, "Esc", "to main menu"},
                      KeyCase{"UtilitiesSpecial", MENU_UTILITIES_SPECIAL, "Esc", "to main menu"},
                      KeyCase{"Table", MENU_TABLE, "Esc", "to utilities menu"},
                      KeyCase{"Sort", MENU_SORT, "Esc", "to main menu"},
                      KeyCase{"Edit", MENU_EDIT, "Esc", "to main menu"},
                      KeyCase{"Cursor", MENU_CURSOR, "Esc", "to utilities menu"},
                      KeyCase{"CursorSlash", MENU_CURSOR, "/", "to utilities menu"},
                      KeyCase{"Special", MENU_SPECIAL, "Esc", "to utilities menu"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// Keys that work the same from inside a menu. Ctrl-F3 without records is passed over, which the
// Right and Enter after it prove by reaching item 1; with records it would leave the menu.
INSTANTIATE_TEST_SUITE_P(
    GlobalKeys, MenuKeys,
    ::testing::Values(KeyCase{"F1", MENU_SORT, "F1", "to help key"},
                      KeyCase{"AltF2WithoutCommand", MENU_SORT, "A-F2", "to main menu with message 35"},
                      KeyCase{"CtrlF3WithoutRecords", MENU_SORT, "C-F3 Right Enter", "item 1"},
                      KeyCase{"ShiftF1ResetsTabStops", MENU_SORT, "S-F1", "to main menu with message 11"},
                      KeyCase{"ShiftF3", MENU_SORT, "S-F3", "to help menu overlay"},
                      KeyCase{"ShiftF5", MENU_SORT, "S-F5", "to help menu overlay"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(Menu, FunctionKeysTwoToTenRaiseTheirLauncherItems) {
  for (int n = 2; n <= 10; ++n) {
    const std::string key = "F" + std::to_string(n);
    // The number in the phrase is the launcher item, one less than the number on the key: F2 gives
    // 1 and F10 gives 9.
    EXPECT_EQ(outcome(MENU_CURSOR, key), "to function key " + std::to_string(n - 1)) << key;
  }
}

TEST_F(Menu, EscapeFromTheFullMainMenuStartsTheExitSequence) {
  const std::string result = outcome(MENU_MAIN_RECORDS, "Esc");
  // Either the program ends or the exit sequence waits in its own menu.
  if (result == "waiting") {
    EXPECT_NE(row(23).find("Exit"), std::string::npos);
    EXPECT_NE(row(23).find("Abort"), std::string::npos);
  } else {
    EXPECT_EQ(result, "program end");
  }
}

TEST_F(Menu, CtrlF3ReturnsToTheRecordsWhenThereAreAny) {
  // The record has to exist while the menu runs. Its destructor empties the list again, so the
  // object needs a name to live to the end of the test.
  const OneRecord record;
  EXPECT_EQ(outcome(MENU_HELP, "C-F3"), "resume editing");
}

TEST_F(Menu, KeyMapsStayOnScreenUnderTheOverlayCode) {
  ctrl_macros()[0] = "text of A";
  // The map is drawn before the jump and the screen is not cleared on the way out, so the help
  // menu can open beneath it.
  EXPECT_EQ(outcome(MENU_SORT, "S-F5"), "to help menu overlay");
  EXPECT_EQ(text_at(2, 5, 9), "text of A");
  EXPECT_EQ(outcome(MENU_SORT, "S-F3"), "to help menu overlay");
  EXPECT_EQ(text_at(9, 21, 36), "Alt-F1 THRU Alt-F10 FUNCTION KEY MAP");
}

// Keys for the bar, the number code_of gives for its result, and whether the work area is cleared
// before the return.
struct BarKeyCase {
  const char* keys;
  int result;
  bool clears;
};

class MenuBarKeys : public Menu, public ::testing::WithParamInterface<BarKeyCase> {};

// The key code of a program key or of Esc, else the item.
int code_of(const MenuResult& result) {
  // A program key is known by its scan code, as 59 for F1, and an escape by its character, which
  // keeps Esc (27) apart from the slash (47).
  switch (result.kind) {
    case MenuResult::Kind::key: return result.key.scan;
    case MenuResult::Kind::escape: return result.key.ch;
    case MenuResult::Kind::item: return result.item;
  }
  // Reached just for a kind outside the enumeration; no case expects -1, so it would fail the
  // test.
  return -1;
}

// run_menu_bar hands the global keys back at once, without clearing.
TEST_P(MenuBarKeys, ReturnTheKeyCode) {
  const BarKeyCase& c = GetParam();
  mark_work_area();
  keys(c.keys);
  // Calls the bar without run_menu, so a global key comes back as a value instead of raising a
  // jump.
  EXPECT_EQ(code_of(run_menu_bar(table_menu(MENU_SORT))), c.result);
  EXPECT_EQ(work_area_kept(), !c.clears);
}

// Function keys leave the mark in place, while an escape or a choice clears it. The number 1 in
// the last case is an item, not a key code.
INSTANTIATE_TEST_SUITE_P(Keys, MenuBarKeys,
                         ::testing::Values(BarKeyCase{"S-F1", 84, false}, BarKeyCase{"S-F4", 87, false},
                                           BarKeyCase{"F1", 59, false}, BarKeyCase{"F10", 68, false},
                                           BarKeyCase{"A-F1", 104, false}, BarKeyCase{"A-F10", 113, false},
                                           BarKeyCase{"Esc", 27, true}, BarKeyCase{"/", 47, true},
                                           BarKeyCase{"Right Enter", 1, true}));

// A help line with '@' where the subject goes, and the text that must appear from column 3 on.
struct SubjectCase {
  const char* name;
  std::string line;
  std::string subject;
  std::string shown;
};

class HelpLineSubject : public Menu, public ::testing::WithParamInterface<SubjectCase> {};

// The subject takes the place of the mark; a long one shows its end, and
// the line never runs past column 78.
TEST_P(HelpLineSubject, IsFilledInAndCutToTheRow) {
  const SubjectCase& c = GetParam();
  ::tolvek::Menu menu;
  // A label of one word makes one item, which is why a single help line is enough.
  menu.label = "Cancel";
  menu.help_lines = {c.line};
  menu.subject = c.subject;
  EXPECT_THROW(run_menu_bar(menu), KeyScriptEnded);
  // Columns 3 to 78 give 76 characters. The check has to stop the test, because 76 - size is
  // unsigned below and would wrap to a huge count for a longer text.
  ASSERT_LE(c.shown.size(), 76u);
  EXPECT_EQ(text_at(24, 3, static_cast<int>(c.shown.size())), c.shown);
  EXPECT_EQ(row_picture(24).substr(3 + c.shown.size(), 76 - c.shown.size()), std::string(76 - c.shown.size(), '_'));
}

// 10 + 80 + 10 = 100 characters, more than the help line can hold.
const std::string LONG_PATH = "/home/ann/" + std::string(80, 'd') + "/COINS.TXT";

// In the long case "Replace " takes 8 characters and " now" takes 4, so 76 - 12 = 64 are left for
// the subject, filled with the last 64 of its 100. When the line itself is too long it is cut at
// 76, whether it has no mark or has it at position 80, out of reach.
INSTANTIATE_TEST_SUITE_P(
    Cases, HelpLineSubject,
    ::testing::Values(
        SubjectCase{"InTheMiddle", "Replace @ With the Records", "COINS.TXT", "Replace COINS.TXT With the Records"},
        SubjectCase{"AtTheEnd", "Save to @", "A.TXT", "Save to A.TXT"},
        SubjectCase{"LongShowsItsEnd", "Replace @ now", LONG_PATH, "Replace " + LONG_PATH.substr(LONG_PATH.size() - 64) + " now"},
        SubjectCase{"LongWithoutMarkIsCut", std::string(90, 'L'), "A.TXT", std::string(76, 'L')},
        SubjectCase{"MarkPastTheRoom", std::string(80, 'L') + "@", "A.TXT", std::string(76, 'L')}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(Menu, ChoiceClearsTheWorkAreaAndShowsPleaseWait) {
  mark_work_area();
  // The digit 2 picks the second item, which is number 1.
  EXPECT_EQ(outcome(MENU_SORT, "2"), "item 1");
  EXPECT_FALSE(work_area_kept());
  EXPECT_EQ(cell(12, 30).ch, screen_settings().character(ENTRY_BACKDROP));
  EXPECT_EQ(text_at(0, 63, 13), " Please Wait ");
  // The menu's own row is blanked as well, so nothing of the bar remains while the choice is
  // carried out.
  EXPECT_EQ(row(23), std::string(80, ' '));
}

TEST_F(Menu, EditMenuLeavesTheRecordScreenStanding) {
  mark_work_area();
  EXPECT_EQ(outcome(MENU_EDIT, "d"), "item 5");
  EXPECT_TRUE(work_area_kept());
  // The bar stays too, but the marker no longer stands before Goto, since item 5 was chosen.
  EXPECT_EQ(row_picture(23).substr(0, 12), " ==Goto==Fin");
}

TEST_F(Menu, ShiftF7SavesTheScreenAndTheMenuGoesOn) {
  // Has to live until the file has been read, because the snapshot is written to the current
  // directory that it provides.
  const testing::Scenario files;  // a temporary current directory
  EXPECT_EQ(outcome(MENU_SORT, "S-F7 Right Enter"), "item 1");
  const std::string file = files.read_file("QOSNAP.HLP");
  // 25 rows of 80 characters, each with one more byte to end the line; row 23 therefore begins at
  // byte 23 * 81.
  ASSERT_EQ(file.size(), 25u * 81u);
  // The literal is split after \x10 because the digit 1 would otherwise be read as part of the
  // escape.
  EXPECT_EQ(file.substr(23 * 81, 6), " \xcd\x10" "1\xcd\xcd");  // with the marker on it
}

TEST_F(Menu, HelpMenuShowsTheFunctionKeysBoxAndHighlightsTheCurrentTitle) {
  open(MENU_HELP);
  EXPECT_EQ(cell(15, 1).ch, 218);
  EXPECT_EQ(cell(22, 77).ch, 217);
  EXPECT_EQ(text_at(15, 28, 22), "Standard Function Keys");
  EXPECT_EQ(text_at(16, 6, 20), "  <K>=Function Keys ");
  EXPECT_EQ(text_at(16, 45, 22), " <F6>=Screen Utilities");
  EXPECT_EQ(text_at(20, 45, 17), "<F10>=DOS Gateway");
  EXPECT_EQ(cell(16, 6).attr, entry_attribute(ENTRY_FRAME));
  // The title starts after "  <K>=", six columns on from 6. Item 0 is current when the menu opens,
  // so this title is the highlighted one.
  EXPECT_EQ(cell(16, 12).attr, reversed_attribute(ENTRY_DATA));
  EXPECT_EQ(cell(17, 12).attr, entry_attribute(ENTRY_DATA));

  // End goes to item 9, and four steps left make it item 5. The highlight must leave the old title
  // as well as reach the new one.
  open(MENU_HELP, "End Left Left Left Left");  // item 5, Video
  EXPECT_EQ(cell(16, 12).attr, entry_attribute(ENTRY_DATA));
  EXPECT_EQ(cell(16, 51).attr, reversed_attribute(ENTRY_DATA));
  // "Screen Utilities" has 16 characters from column 51, so 66 is its last column and 67 must be
  // back in the normal colour.
  EXPECT_EQ(cell(16, 66).attr, reversed_attribute(ENTRY_DATA));
  EXPECT_EQ(cell(16, 67).attr, entry_attribute(ENTRY_DATA));
}

TEST_F(Menu, HelpOnHelpBoxLeavesOutTheKeysRow) {
  open(MENU_HELP_ON_HELP);
  EXPECT_EQ(text_at(15, 28, 22), "Standard Function Keys");
  // The row of the <K> entry is blank from column 2 to 76, and the entries below it keep their
  // rows.
  EXPECT_EQ(text_at(16, 2, 75), std::string(75, ' '));
  EXPECT_EQ(text_at(17, 6, 22), " <F2>=System Utilities");
  EXPECT_EQ(text_at(17, 45, 20), " <F7>=Math Utilities");
  EXPECT_EQ(cell(17, 12).attr, entry_attribute(ENTRY_DATA));
}

TEST_F(Menu, NoFunctionKeysBoxOverAKeyMap) {
  // This arrival says that a key map is on the screen. It must be set before the menus open, since
  // it is what makes them leave out their box.
  session().arrival = arrival_at(Destination::help_menu_overlay);
  mark_work_area();
  // A second mark where the first row of the box would be drawn; the one in the work area at row
  // 12 lies above the box and would not notice it.
  put_text(MARK, 16, 6, ENTRY_DATA);
  open(MENU_HELP);
  open(MENU_HELP_ON_HELP);
  EXPECT_TRUE(work_area_kept());
  EXPECT_EQ(text_at(16, 6, 4), MARK);
}

TEST_F(Menu, VersionBoxGoesWithTheTableAndSpecialMenusAndTheKeysItem) {
  open(MENU_TABLE);
  EXPECT_EQ(cell(2, 17).ch, 201);
  // The screen is cleared between the steps, or the corner of the previous box would satisfy the
  // next check, and the last check, that there is none, would fail.
  reset_screen();
  open(MENU_SPECIAL);
  EXPECT_EQ(cell(2, 17).ch, 201);
  reset_screen();
  EXPECT_EQ(outcome(MENU_HELP, "k"), "item 0");
  EXPECT_EQ(cell(2, 17).ch, 201);
  reset_screen();
  EXPECT_EQ(outcome(MENU_HELP, "s"), "item 1");
  EXPECT_NE(cell(2, 17).ch, 201);
}

TEST_F(Menu, DisplayModeSixOpensTheMainMenusWithoutTheDefaultsPanel) {
  // Has to be set before the menus open; the mark then shows that neither of them drew over the
  // middle of the screen.
  module_profile().set_display_mode(DisplayMode::other_module);
  mark_work_area();
  open(MENU_MAIN);
  open(MENU_MAIN_RECORDS);
  EXPECT_TRUE(work_area_kept());
}

// A label, the words it must be cut into, and the offset in the label at which each word starts.
struct CutCase {
  std::string label;
  std::vector<std::string> words;
  std::vector<int> starts;
};

// A word runs on through lower-case letters, and character 127 also continues it, while 128 starts
// a new one. Digits each make a word of their own, so "1234" has four. The long word has 91
// characters, of which 81 are kept. The literals with \x escapes are split so that the letter
// after them is not read as a hexadecimal digit.
TEST(MenuLabel, IsCutBeforeEveryCharacterThatIsNotLowerCase) {
  const std::string long_word = "L" + std::string(90, 'o');
  const CutCase cases[] = {
      {"NewOpenPath", {"New", "Open", "Path"}, {0, 3, 7}},
      {"1234", {"1", "2", "3", "4"}, {0, 1, 2, 3}},
      {"Makealt", {"Makealt"}, {0}},
      {"ChangeAllFilextensionMultifilter", {"Change", "All", "Filextension", "Multifilter"}, {0, 6, 9, 21}},
      {"A\x7f" "b\x80" "c", {"A\x7f" "b", "\x80" "c"}, {0, 3}},
      {long_word, {long_word.substr(0, 81)}, {0}},
  };
  for (const CutCase& c : cases) {
    std::vector<std::string> words;
    std::vector<int> starts;
    for (const MenuItem& item : cut_menu_label(c.label)) {
      words.emplace_back(item.text);
      starts.push_back(item.start);
    }
    EXPECT_EQ(words, c.words) << c.label;
    EXPECT_EQ(starts, c.starts) << c.label;
  }
}

TEST(MenuLabel, StopsBeforeAWordStartingAtCharacter78OrAfter38Words) {
  // Seven words of 11 characters, so the next word would start at 77. "Xy" is still accepted there
  // and "Zz" at 79 is not, which makes 8. With an "x" added to the seventh word "Zz" starts at 78
  // and is refused, which leaves 7.
  const std::string seven = std::string("Abcdefghijk") + "Bbcdefghijk" + "Cbcdefghijk" + "Dbcdefghijk" +
                            "Ebcdefghijk" + "Fbcdefghijk" + "Gbcdefghijk";  // 77 characters
  EXPECT_EQ(cut_menu_label(seven + "Xy" + "Zz").size(), 8u);
  EXPECT_EQ(cut_menu_label(seven + "x" + "Zz").size(), 7u);
  // Fifty words of one character stay well short of column 78, so here it is the limit of 38 words
  // that stops the cut.
  EXPECT_EQ(cut_menu_label(std::string(50, 'Q')).size(), 38u);
}

// Every menu has one help line per word, and nothing else is in the table.
TEST(MenuTable, HoldsEachMenuWithItsHelpLinesAndNothingElse) {
  // A new menu needs a row here with its number of words; without it the slots it fills are
  // reported as unexpected below.
  const struct {
    int id;
    size_t items;
  } menus[] = {
      {MENU_MAIN, 6},        {MENU_MAIN_RECORDS, 10},     {MENU_HELP, 10},  {MENU_CLEAR_CONFIRM, 2},
      {MENU_ALT_F_KEY, 10},  {MENU_ALT_F_FIELD, 2},       {MENU_EXIT, 3},   {MENU_HELP_ON_HELP, 3},
      {MENU_DIRECTORY, 4},   {MENU_UTILITIES, 4},         {MENU_TABLE, 3},  {MENU_SORT, 4},
      {MENU_EDIT, 7},        {MENU_UTILITIES_SPECIAL, 5}, {MENU_CURSOR, 4}, {MENU_SPECIAL, 1},
      {MENU_REPLACE_CONFIRM, 2},
  };
  // Collects the slots that ought to be filled, for the comparison with the whole table at the
  // end.
  std::set<int> used;
  for (const auto& m : menus) {
    EXPECT_EQ(cut_menu_label(menu_slot(m.id)).size(), m.items) << "menu " << m.id;
    used.insert(m.id);
    for (size_t i = 0; i < m.items; ++i) {
      EXPECT_FALSE(menu_help_line(m.id, static_cast<int>(i)).empty()) << "menu " << m.id << " item " << i;
    }
    // A menu's label is in the slot of its id and its help lines are in the slots right after it,
    // so the sort menu with 4 items takes 5 slots. These two menus take just the label's slot, as
    // their help lines are kept elsewhere in the table.
    if (m.id != MENU_MAIN && m.id != MENU_UTILITIES) {
      for (size_t i = 0; i < m.items; ++i) used.insert(m.id + 1 + static_cast<int>(i));
    }
  }
  for (int slot = 0; slot < MENU_SLOTS; ++slot) {
    // Works in both directions: a listed slot that is empty fails, and so does a filled slot that
    // no menu accounts for.
    EXPECT_EQ(menu_slot(slot).empty(), used.count(slot) == 0) << "slot " << slot;
  }
  // Samples that pin the text itself, beginning with the two menus that have no help lines of
  // their own.
  EXPECT_EQ(menu_help_line(MENU_MAIN, 5), "Utilities Menu");
  EXPECT_EQ(menu_help_line(MENU_UTILITIES, 0), "Change Alt-F1 thru Alt-F10 Function Key Definitions");
  EXPECT_EQ(menu_help_line(MENU_ALT_F_KEY, 9), "Alt-F10");
  EXPECT_EQ(menu_help_line(MENU_SPECIAL, 0), "Sort Records");
}

}  // namespace
}  // namespace tolvek
