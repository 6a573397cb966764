// The line editor driven key by key on the in-memory console: the text it
// leaves, where its cursor ends, and the cells it draws.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "dialog/dialog_fixture.h"
#include "dialog/line_editor.h"
#include "os/control_codes.h"
#include "os/module_profile.h"
#include "screen/drawing.h"
#include "screen/screen_settings.h"
#include "support/arrivals.h"

namespace tolvek::testing {
namespace {

// The row is above 24, so the position indicator is in play. With the field at screen column 10,
// text position p stands at screen column 10 + p, which the tab cases rely on.
constexpr int ROW = 5;
constexpr int COLUMN = 10;
constexpr char PAD = '.';

class LineEditor : public DialogTest {
 protected:
  void SetUp() override {
    // The pad has to differ from a blank, or a typed space could not be told from a cell that
    // holds no text.
    DialogTest::SetUp();
    // A visible pad character, and the empty field as its caller draws it.
    screen_settings().set_slot_value(ENTRY_LABEL, PAD);
    fill_span(ROW, 0, 80, ENTRY_LABEL);
  }

  // Edits text in place in the standard field and returns the code of the key that ended the edit.
  // Queue the keys first: when they run out before an ending key, KeyScriptEnded is thrown
  // instead.
  int edit(std::string& text, int width, int start) {
    return edit_line(text, width, ROW, COLUMN, start);
  }

  // Where the edit goes, or nothing when it returns.
  std::optional<Arrival> raised_by_edit(std::string& text, int width, int start) {
    // Just the jump is caught. A script that runs out passes through as KeyScriptEnded and fails
    // the test, so it can't be mistaken for an edit that returned.
    try {
      edit(text, width, start);
    } catch (const DestinationJump& raised) {
      return raised.arrival;
    }
    return std::nullopt;
  }

  // Every cell of the field shows either the text in entry 1 or the pad in
  // entry 3.
  static void expect_field_cells(const std::string& cells) {
    // A '.' in cells stands for the pad, so no case may use a period as text: its cell would be
    // checked against the label colours instead of the data colours.
    EXPECT_EQ(text_at(ROW, COLUMN, cells.size()), cells);
    for (size_t i = 0; i < cells.size(); ++i) {
      const int entry = cells[i] == PAD ? ENTRY_LABEL : ENTRY_DATA;
      EXPECT_EQ(cell(ROW, COLUMN + static_cast<int>(i)).attr, entry_attribute(entry)) << "cell " << i;
    }
  }
};

// One edit from start to Enter. start and column count from the beginning of the field, not of the
// screen, and column may equal width, which is the position just past a full field.
struct EditCase {
  const char* what;
  std::string text;
  int width;
  int start;
  const char* keys;
  std::string edited;
  int column;  // the final cursor position
  std::string cells;  // the field on screen afterwards
};

// Each key list ends in Enter. Take "X Y Left BS" on "abcde", width 5, start 4: X replaces e and
// moves to 5, Y finds no room, Left goes back to 4, and backspace blanks the X there and steps to
// 3, giving "abcd ". Backspace inside a text thus leaves a blank, while at the end it shortens the
// text, as "abcdef" to "abcde" shows.
const EditCase EDIT_CASES[] = {
    {"overwrite at the last position of a full field", "abcde", 5, 4, "X Y Enter", "abcdX", 5,
     "abcdX"},
    {"left and backspace still work past a full field", "abcde", 5, 4, "X Y Left BS Enter", "abcd ",
     3, "abcd "},
    {"insert into a full field pushes the last character out", "abcde", 5, 0, "Ins X Y Enter",
     "XYabc", 2, "XYabc"},
    {"insert inside a text", "abc", 5, 1, "Ins X Enter", "aXbc", 2, "aXbc."},
    {"Ins toggles back to overwrite", "xyz", 5, 0, "Ins a Ins b Enter", "abyz", 2, "abyz."},
    {"overwrite lengthens at the end, up to the width", "ab", 4, 2, "c d e Enter", "abcd", 4,
     "abcd"},
    {"backspace inside blanks the character under the cursor", "abcdef", 8, 3, "BS Enter",
     "abc ef", 2, "abc ef.."},
    {"backspace at the end erases the last character", "abcdef", 8, 6, "BS Enter", "abcde", 5,
     "abcde..."},
    {"Ctrl-H is backspace", "abc", 5, 3, "C-H Enter", "ab", 2, "ab..."},
    {"backspace at position 0 does nothing", "abc", 5, 0, "BS Enter", "abc", 0, "abc.."},
    {"right past the end adds a space each time, up to the width", "ab", 4, 2,
     "Right Right Right Enter", "ab  ", 4, "ab  "},
    {"right inside the text only moves", "ab", 4, 0, "Right Enter", "ab", 1, "ab.."},
    {"left at position 0 does nothing", "ab", 4, 0, "Left Enter", "ab", 0, "ab.."},
    {"home", "abcd", 6, 3, "Home Enter", "abcd", 0, "abcd.."},
    {"end", "abcd", 6, 1, "End Enter", "abcd", 4, "abcd.."},
    {"del closes up the text", "abcd", 6, 1, "Del Enter", "acd", 1, "acd..."},
    {"del at the end does nothing", "abcd", 6, 4, "Del Enter", "abcd", 4, "abcd.."},
    {"shift-F6 blanks to the end of the field", "abcdef", 8, 2, "S-F6 Enter", "ab      ", 8,
     "ab      "},
    {"shift-F9 deletes to the end of the text", "abcdef", 8, 2, "S-F9 Enter", "ab", 2,
     "ab......"},
    {"shift-F10 deletes the whole text", "abcdef", 8, 3, "S-F10 Enter", "", 0, "........"},
    {"a backslash typed into an empty field, then a letter, fills the field", "", 6, 0,
     "\\ x Enter", "xxxxxx", 6, "xxxxxx"},
    {"a leading backslash fills once the cursor is at position 1", "\\abc", 6, 0, "Right z Enter",
     "zzzzzz", 6, "zzzzzz"},
    {"the repeat fill takes control characters too", "\\", 4, 1, "Tab Enter", "\t\t\t\t", 4,
     "\t\t\t\t"},
    {"no repeat fill away from position 1", "\\abc", 6, 2, "z Enter", "\\azc", 3, "\\azc.."},
    {"no repeat fill with Ctrl-Z, which would end the file", "\\", 4, 1, "C-z Enter", "\\", 1,
     "\\..."},
    {"Ctrl letters without a text and other control characters are not typed", "ab", 5, 2,
     "C-o C-x C-y C-z Enter", "ab", 2, "ab..."},
    {"characters above 127 are typed like printable ones", "", 6, 0, "\x82 \xab \x9a Enter",
     "\x82\xab\x9a", 3, "\x82\xab\x9a..."},
    {"and inserted like them", "ab", 5, 1, "Ins \xff \x80 Enter", "a\xff\x80" "b", 3, "a\xff\x80" "b."},
    {"the repeat fill takes them too", "\\", 4, 1, "\xe1 Enter", "\xe1\xe1\xe1\xe1", 4, "\xe1\xe1\xe1\xe1"},
    {"keys of no use here change nothing", "ab", 5, 1, "A-x S-F4 Ins Enter", "ab", 1, "ab..."},
    {"a start past the text begins at its end", "ab", 5, 9, "Enter", "ab", 2, "ab..."},
    {"a text longer than the field is cut to it", "abcdefgh", 5, 0, "Enter", "abcde", 0, "abcde"},
};

// GoogleTest finds this overload through the argument's namespace and prints the description for a
// failing case instead of the bytes of the struct. It has to stay in the namespace of EditCase.
void PrintTo(const EditCase& c, std::ostream* out) { *out << c.what; }

class LineEditorKeys : public LineEditor, public ::testing::WithParamInterface<EditCase> {};

TEST_P(LineEditorKeys, EditTheTextAndTheField) {
  const EditCase& c = GetParam();
  std::string text = c.text;
  keys(c.keys);
  // 13 is Enter. Any other value means that an earlier key of the list ended the edit.
  EXPECT_EQ(edit(text, c.width, c.start), 13);
  EXPECT_EQ(text, c.edited);
  EXPECT_EQ(current_column(), c.column);
  expect_field_cells(c.cells);
}

INSTANTIATE_TEST_SUITE_P(Cases, LineEditorKeys, ::testing::ValuesIn(EDIT_CASES));

TEST_F(LineEditor, IndicatorsFollowTheShiftStateAfterEachKey) {
  std::string text = "xyz";
  // With no keys queued the editor draws, asks for a key and is stopped by the exception, so the
  // screen can be read as it stands while waiting. That the indicators are there already shows
  // they are drawn before the first key.
  EXPECT_THROW(edit(text, 5, 0), KeyScriptEnded);
  EXPECT_EQ(text_at(0, 62, 3), "Ovr");
  keys("Ins");
  EXPECT_THROW(edit(text, 5, 0), KeyScriptEnded);
  EXPECT_TRUE(shift_state() & SHIFT_INSERT);
  EXPECT_EQ(text_at(0, 62, 3), "Ins");
  // The shift state outlives an edit. This second Ins returns to overwrite because the edit before
  // it left insert mode on.
  keys("Ins");
  EXPECT_THROW(edit(text, 5, 0), KeyScriptEnded);
  EXPECT_FALSE(shift_state() & SHIFT_INSERT);
  EXPECT_EQ(text_at(0, 62, 3), "Ovr");
}

struct StartCase {
  std::string text;
  int width;
  int column;
};

// In this mode the start passed in, 0 here, gives way to the length of the text. A full field is
// the exception: "abcde" in width 5 starts at 4 instead of 5, so that a typed character still has
// a cell to replace.
TEST_F(LineEditor, CursorModeOneStartsAtTheEndOrOnTheLastCharacterOfAFullField) {
  module_profile().set_cursor_mode(CursorMode::text_end);
  for (const StartCase& c : {StartCase{"", 5, 0}, StartCase{"abc", 5, 3}, StartCase{"abcde", 5, 4}}) {
    SCOPED_TRACE(c.text);
    std::string text = c.text;
    EXPECT_THROW(edit(text, c.width, 0), KeyScriptEnded);
    EXPECT_EQ(console_.shown_cursor().row, ROW);
    // The console reports the cursor in screen columns and current_column() in field positions,
    // hence the offset in one check and not in the other.
    EXPECT_EQ(console_.shown_cursor().column, COLUMN + c.column);
    EXPECT_EQ(current_column(), c.column);
  }
  std::string full = "abcde";
  // X lands on the e, which proves that the start on the last character also holds for typing and
  // not just for the shown cursor.
  keys("X Enter");
  edit(full, 5, 0);
  EXPECT_EQ(full, "abcdX");
}

TEST_F(LineEditor, PositionIndicatorOnRow24ForFieldsAbove) {
  std::string text = "abcdefghijk";
  // The indicator counts from 1: start 10 less two steps is position 8, shown as 9. The blank
  // after it matters because the start itself has a number of two digits, whose second digit must
  // not stay behind.
  keys("Left Left");
  EXPECT_THROW(edit(text, 20, 10), KeyScriptEnded);
  EXPECT_EQ(text_at(24, 66, 2), "9 ");
  EXPECT_EQ(cell(24, 66).attr, reversed_attribute(ENTRY_DATA));
  EXPECT_EQ(cell(24, 67).attr, reversed_attribute(ENTRY_DATA));
}

// Calls edit_line directly, since the helper is tied to the standard row.
TEST_F(LineEditor, FieldOnRow24HasNoIndicatorAndPadsWithEntry5) {
  fill_span(24, 0, 80, ENTRY_HELP);
  const std::string row_before = row(24);
  std::string text = "abc";
  keys("BS");
  EXPECT_THROW(edit_line(text, 10, 24, 3, 3), KeyScriptEnded);
  // The field starts at column 3, so backspace at the end of "abc" gives column 5 back to the pad.
  // Comparing the whole row also proves that no position indicator was written at column 66.
  EXPECT_EQ(row(24), row_before.substr(0, 3) + "ab" + row_before.substr(5));
  EXPECT_EQ(cell(24, 5).ch, screen_settings().character(ENTRY_HELP));
  EXPECT_EQ(cell(24, 5).attr, entry_attribute(ENTRY_HELP));
}

// The macro goes into the slot of Ctrl-A and is typed at start; column is again a field position.
struct MacroCase {
  const char* what;
  std::string macro;
  std::string text;
  int width;
  int start;
  std::string edited;
  int column;
};

// Trailing blanks are dropped, so "hi  " over "abcdef" gives "hicdef", yet a text of one single
// blank does type it: "abc" at 1 becomes "a c". The width limits the result: "xyz" at position 2
// of a field of 4 has room for x and y.
const MacroCase MACRO_CASES[] = {
    {"a single space types one space", " ", "abc", 10, 1, "a c", 2},
    {"a text longer than the field is cut at its width", "HELLO WORLD", "", 5, 0, "HELLO", 5},
    {"a text longer than the room left is cut at the width", "xyz", "ab", 4, 2, "abxy", 4},
    {"trailing blanks are not typed", "hi  ", "abcdef", 10, 0, "hicdef", 2},
    {"an empty text changes nothing", "", "abc", 10, 1, "abc", 1},
    {"an empty line of the macro file types no line feed", "\n", "abc", 10, 1, "abc", 1},
};

void PrintTo(const MacroCase& c, std::ostream* out) { *out << c.what; }

class LineEditorMacros : public LineEditor, public ::testing::WithParamInterface<MacroCase> {};

TEST_P(LineEditorMacros, CtrlLetterTypesItsTextOverTheField) {
  const MacroCase& c = GetParam();
  ctrl_macros()[0] = c.macro;
  std::string text = c.text;
  keys("C-a Enter");
  EXPECT_EQ(edit(text, c.width, c.start), 13);
  EXPECT_EQ(text, c.edited);
  EXPECT_EQ(current_column(), c.column);
  // Compares just the cells under the text; the pad beyond it is not looked at.
  EXPECT_EQ(text_at(ROW, COLUMN, c.edited.size()), c.edited);
}

INSTANTIATE_TEST_SUITE_P(Cases, LineEditorMacros, ::testing::ValuesIn(MACRO_CASES));

TEST_F(LineEditor, EachCtrlLetterTypesItsOwnText) {
  // The position in this string is the slot number. H, I, M, O, X, Y and Z have no slot, so J
  // follows G directly and is slot 7. Each text holds its own letter, so a slip by one slot shows
  // up at once.
  const std::string letters = "ABCDEFGJKLNPQRSTUVW";
  for (size_t k = 0; k < letters.size(); ++k) ctrl_macros()[k] = "<" + letters.substr(k, 1) + ">";
  for (const char letter : letters) {
    std::string text;
    keys(std::string("C-") + letter + " Enter");
    edit(text, 10, 0);
    EXPECT_EQ(text, std::string("<") + letter + ">");
  }
}

TEST_F(LineEditor, CtrlLetterTextOverwritesInInsertModeAndNeedsItsScanCode) {
  ctrl_macros()[0] = "XY";
  std::string text = "abcd";
  // Insert mode is on, yet the text replaces b and c. Inserted, it would have given "aXYbcd".
  keys("Ins C-a Enter");
  edit(text, 10, 1);
  EXPECT_EQ(text, "aXYd");

  // Character 1 without the scan code of A is no Ctrl-A.
  console_.push_key(Key{1, 0});
  keys("Enter");
  edit(text, 10, 0);
  EXPECT_EQ(text, "aXYd");
}

// The texts of a QOMACT.HLP that someone else may have written.
TEST_F(LineEditor, CtrlLetterTextsNotTheUsersOwnAreNotTypedAndSaySo) {
  ctrl_macros()[0] = "XY";
  // Slot 0 is filled, so it is this flag alone that keeps the text from being typed. The edit goes
  // on until Enter with text and field unchanged.
  ctrl_macros_typed() = false;
  std::string text = "abcd";
  keys("C-a Enter");
  edit(text, 10, 1);
  EXPECT_EQ(text, "abcd");
  EXPECT_EQ(text_at(ROW, COLUMN, 4), "abcd");
  EXPECT_NE(row(0).find("Ctrl off: QOMACT.HLP not yours"), std::string::npos) << row(0);
}

// One tab case, with stops at each multiple of 8. From position 5, screen column 15, Tab skips the
// stop at 16 right beside the cursor and goes to 24, which is position 14; the 6 characters get 8
// blanks. In a field of width 6 the stop at 16 is position 6, already outside, so nothing happens.
// Going back from position 15 the stops are 14 and 6, and the one at column 8 lies before the
// field.
struct TabCase {
  const char* what;
  std::string text;
  int width;
  int start;
  const char* keys;
  std::string edited;
  int column;
};

// Stops every 8 screen columns; the field starts at screen column 10.
const TabCase TAB_CASES[] = {
    {"tab passes over the stop just right of the cursor and pads to the next", "abcdef", 30, 5,
     "Tab Enter", "abcdef        ", 14},
    {"tab within the text only moves", "abcdefghij", 30, 0, "Tab Enter", "abcdefghij", 6},
    {"tab to a stop at or past the width does nothing", "ab", 6, 0, "Tab Enter", "ab", 0},
    {"shift-tab goes back stop by stop, never before the field", "abcdefghijklmnop", 30, 15,
     "S-Tab S-Tab S-Tab Enter", "abcdefghijklmnop", 6},
};

void PrintTo(const TabCase& c, std::ostream* out) { *out << c.what; }

class LineEditorTabs : public LineEditor, public ::testing::WithParamInterface<TabCase> {};

TEST_P(LineEditorTabs, StopsMoveTheCursor) {
  const TabCase& c = GetParam();
  // A stop is stored under its own screen column. The fixture's defaults have none, so they must
  // be set before the edit.
  for (int column = 8; column < 80; column += 8) {
    module_profile().set_tab_stop(column, static_cast<int16_t>(column));
  }
  std::string text = c.text;
  keys(c.keys);
  edit(text, c.width, c.start);
  EXPECT_EQ(text, c.edited);
  EXPECT_EQ(current_column(), c.column);
}

INSTANTIATE_TEST_SUITE_P(Cases, LineEditorTabs, ::testing::ValuesIn(TAB_CASES));

TEST_F(LineEditor, TabPaddingIsNotDrawn) {
  // The one stop, column 16, is position 6, so "ab" grows by four blanks.
  module_profile().set_tab_stop(16, 16);
  std::string text = "ab";
  keys("Tab Enter");
  edit(text, 20, 0);
  EXPECT_EQ(text, "ab    ");
  // The text now holds blanks where the screen still shows the pad, so what is drawn can't be used
  // to tell the length of the text.
  expect_field_cells("ab....");
}

TEST_F(LineEditor, WithoutStopsTabDoesNothing) {
  std::string text = "ab";
  keys("Tab S-Tab Enter");
  edit(text, 20, 1);
  EXPECT_EQ(current_column(), 1);
}

// A key that ends the edit and its return value: the character code for Enter (13) and Esc (27),
// the scan code for the others, such as 72 for Up.
struct EndingCase {
  const char* key;
  int value;
};

TEST_F(LineEditor, KeysThatEndTheEditReturnTheirValue) {
  const EndingCase cases[] = {
      {"Enter", 13}, {"Esc", 27},    {"Up", 72},     {"Down", 80},     {"PgUp", 73},
      {"PgDn", 81},  {"S-F8", 91},   {"C-F1", 94},   {"C-F10", 103},   {"A-F1", 104},
      {"A-F10", 113}, {"C-End", 117}, {"C-PgDn", 118}, {"C-Home", 119},
  };
  for (const EndingCase& c : cases) {
    SCOPED_TRACE(c.key);
    std::string text = "abc";
    // The x replaces b before the ending key arrives. The change stays in text for each of these
    // keys, Esc included, so a caller that wants the old text back has to keep a copy.
    keys(std::string("x ") + c.key);
    EXPECT_EQ(edit(text, 10, 1), c.value);
    EXPECT_EQ(text, "axc");
    EXPECT_EQ(current_column(), 2);
  }
}

// Both keys end the edit just when the caller asks for it with undo_keys_end; without it they are
// passed over and Enter ends the edit.
TEST_F(LineEditor, CtrlZAndCtrlYEndARecordLineButNotOthers) {
  struct Case {
    const char* key;
    int value;
  };
  for (const Case& c : {Case{"C-z", 26}, Case{"C-y", 25}}) {
    SCOPED_TRACE(c.key);
    // A leading backslash with the cursor at position 1 is the state in which the next character
    // would fill the field, so this also shows that the ending keys are taken before the fill.
    std::string text = "\\bc";
    keys(std::string("Right ") + c.key);
    EXPECT_EQ(edit_line(text, 10, ROW, COLUMN, 0, {.undo_keys_end = true}), c.value);
    EXPECT_EQ(text, "\\bc");  // no repeat fill
    std::string other = "abc";
    keys(std::string("x ") + c.key + " Enter");
    EXPECT_EQ(edit(other, 10, 1), 13);
    EXPECT_EQ(other, "axc");
  }
}

// A key that leaves by an exception, with the place it leads to. The launcher items count from 0
// and start at F1, so F2 is item 1 and F10 is item 9.
struct LeavingCase {
  const char* key;
  Arrival value;
};

TEST_F(LineEditor, FunctionKeysGoToTheirDestinationsWithTheTextAsEdited) {
  const LeavingCase cases[] = {
      {"F1", arrival_at(Destination::help_key)}, {"F2", launcher_item(1)}, {"F5", launcher_item(4)}, {"F10", launcher_item(9)},
      {"S-F3", arrival_at(Destination::help_menu_overlay)}, {"S-F5", arrival_at(Destination::help_menu_overlay)},
  };
  for (const LeavingCase& c : cases) {
    SCOPED_TRACE(c.key);
    std::string text = "abc";
    keys(std::string("x ") + c.key);
    // An edit that returns normally yields an empty optional, which equals no arrival, so a key
    // that fails to jump is reported here.
    EXPECT_EQ(raised_by_edit(text, 10, 1), c.value);
    // The jump must not lose the edit: text was changed through the reference before the exception
    // left the editor.
    EXPECT_EQ(text, "axc");
    EXPECT_EQ(current_column(), 2);
  }
}

}  // namespace
}  // namespace tolvek::testing
