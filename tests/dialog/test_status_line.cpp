/*
 * Checks what the status row, the work area and the path line on row 22 hold after a status
 * message, the version box or the help box is drawn. Tests that ask what was cleared first put
 * marks on the screen, then draw, then read the cells back. The session, the module profile and
 * the screen settings are shared state: tests set them before drawing, and drawing a status can
 * itself change the session's path when no records are loaded.
 */
#include "dialog/help_on_help.h"
#include "dialog/status_line.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "dialog/dialog_fixture.h"
#include "dialog/version_box.h"
#include "files/default_path.h"
#include "os/module_profile.h"
#include "records/record_list.h"
#include "screen/drawing.h"
#include "screen/screen_settings.h"
#include "shell/session.h"

namespace tolvek {
namespace {

using testing::DialogTest;
using testing::OneRecord;

const std::string MARK = "MARK";

// The two marks lie in separate areas because a message may clear one and leave the other. Call
// mark_screen before the drawing under test, since the kept checks only compare cells with the
// mark.
class StatusLine : public DialogTest {
 protected:
  // Something in the work area and on the path line to see whether they go.
  static void mark_screen() {
    put_text(MARK, 12, 30, ENTRY_DATA);
    // Column 2 is where the path line's label starts, so painting that line is bound to overwrite
    // the mark.
    put_text(MARK, 22, 2, ENTRY_DATA);
  }
  static bool work_area_kept() { return text_at(12, 30, 4) == MARK; }
  static bool path_line_kept() { return text_at(22, 2, 4) == MARK; }
  // With no records loaded the path line starts with its label "Default".
  static bool path_line_painted() { return text_at(22, 2, 7) == "Default"; }
};

TEST_F(StatusLine, MainMenuStatusClearsDrawsTheVersionBoxAndThePathLine) {
  mark_screen();
  show_status(HINT_F1_HELP, MessageId::main_menu);
  EXPECT_FALSE(work_area_kept());
  EXPECT_EQ(cell(2, 17).ch, 201);  // the version box's double frame
  EXPECT_EQ(text_at(0, 2, 6), "Tolvek");
  EXPECT_EQ(text_at(0, 10, 9), "<F1>=Help");
  EXPECT_EQ(text_at(0, 40, 9), "MAIN MENU");
  EXPECT_EQ(cell(0, 40).attr, entry_attribute(ENTRY_MESSAGE));
  EXPECT_TRUE(path_line_painted());
  EXPECT_EQ(cell(22, 2).attr, reversed_attribute(ENTRY_MENU));
}

TEST_F(StatusLine, OverlayCodeShowsItsMessageWithoutClearing) {
  mark_screen();
  // The same message clears the work area when the third argument is left out; standing_screen
  // turns that off but still lets the path line be painted.
  show_status(HINT_ESC_MAIN, MessageId::main_menu, StatusOver::standing_screen);
  EXPECT_TRUE(work_area_kept());
  EXPECT_NE(cell(2, 17).ch, 201);
  EXPECT_EQ(text_at(0, 40, 9), "MAIN MENU");
  EXPECT_EQ(text_at(0, 10, 10), "<Esc>=Main");
  EXPECT_TRUE(path_line_painted());
}

TEST_F(StatusLine, MacroSetMessageLeavesWorkAreaAndPathLine) {
  mark_screen();
  show_status(HINT_ESC_MAIN, MessageId::current_macro_set);
  EXPECT_TRUE(work_area_kept());
  EXPECT_TRUE(path_line_kept());
  EXPECT_EQ(text_at(0, 36, 17), "CURRENT MACRO SET");
}

// Which messages clear the work area and which paint the path line, by id.
TEST_F(StatusLine, EachMessageClearsAndPaintsThePathLineAsListed) {
  // The two sets are independent. Messages 0 and 10 keep the work area yet paint the path line,
  // while 2, 4 and 17 clear the work area and leave the path line unpainted.
  const std::set<int> keeps_work_area = {0, 5, 6, 10, 14, 18, 28, 29, 31, 36};
  const std::set<int> no_path = {2, 4, 5, 6, 14, 17, 18, 28, 29, 31, 36};
  for (int id = 0; id <= static_cast<int>(MessageId::write_error); ++id) {
    // Marking again in each round also overwrites the start of a "Default" left by the round
    // before, so an old label cannot pass for a fresh one.
    mark_screen();
    show_status(HINT_ESC_MAIN, static_cast<MessageId>(id));
    EXPECT_EQ(work_area_kept(), keeps_work_area.count(id) == 1) << "message " << id;
    EXPECT_EQ(path_line_painted(), no_path.count(id) == 0) << "message " << id;
  }
}

struct CentringCase {
  MessageId message;
  const char* text;
  int column;
  StatusOver over = StatusOver::cleared_screen;
};

class MessageCentring : public StatusLine, public ::testing::WithParamInterface<CentringCase> {};

// The start column is 44 less half the length, rounded down: "Read error" has 10 characters and
// starts at 39, "HELP MENU" has 9 and starts at 40.
TEST_P(MessageCentring, TextIsCentredOnColumn44) {
  const CentringCase& c = GetParam();
  // A longer message first: the bar must wipe what is left of it.
  show_status(HINT_ESC_MAIN, MessageId::load_macros);
  show_status(HINT_ESC_MAIN, c.message, c.over);
  const std::string text = c.text;
  EXPECT_EQ(text_at(0, c.column, text.size()), text);
  const uint8_t bar = screen_settings().character(ENTRY_MESSAGE);
  // The bar is 32 cells wide, and each cell outside the text must hold the pad in the message
  // attribute.
  for (int col = 29; col <= 60; ++col) {
    if (col >= c.column && col < c.column + static_cast<int>(text.size())) continue;
    EXPECT_EQ(cell(0, col), (Cell{bar, entry_attribute(ENTRY_MESSAGE)})) << "column " << col;
  }
}

// The last case draws over a standing screen, where the bar must be wiped although the rest of the
// screen is not cleared.
INSTANTIATE_TEST_SUITE_P(Messages, MessageCentring,
                         ::testing::Values(CentringCase{MessageId::read_error, "Read error", 39},
                                           CentringCase{MessageId::tab_keys_reset, "Tab-Keys Reset", 37},
                                           CentringCase{MessageId::help_menu, "HELP MENU", 40},
                                           CentringCase{MessageId::write_error, "Write error", 39},
                                           CentringCase{MessageId::records_sorted, "Records Sorted", 37,
                                                        StatusOver::standing_screen}));

// A message stays in its own cells of row 0, columns 29 to 60: the title
// bar before it and the indicators after it keep theirs.
TEST_F(StatusLine, LongMessageIsCutToItsBarWithTheCutMarked) {
  struct Case {
    std::string message;
    int column;
    std::string shown;
  };
  const std::string name(40, 'N');
  // 31 characters centre at 44 - 15 = 29. 32 would start at 28, one cell before the bar, but must
  // start at 29 and just fill it. The 53 characters of the rescue message are cut to 13 + 18 = 31,
  // with the mark in the 32nd cell.
  const Case cases[] = {
      {std::string(31, 'M'), 29, std::string(31, 'M')},
      {std::string(32, 'M'), 29, std::string(32, 'M')},
      {"Rescue file: " + name, 29, "Rescue file: " + name.substr(0, 18) + "\xaf"},
  };
  for (const Case& c : cases) {
    // Stands in for an indicator in the first cell after the bar, put back for each case.
    put_text("I", 0, 61, ENTRY_DATA);
    show_status_texts("Tolvek", "", c.message);
    EXPECT_EQ(text_at(0, c.column, c.shown.size()), c.shown) << c.message;
    EXPECT_EQ(text_at(0, 61, 1), "I") << c.message;
    EXPECT_NE(text_at(0, 28, 1), "M") << c.message;
  }
}

TEST_F(StatusLine, RecordLabelIsMessageZero) {
  // This message has no fixed text: it shows the record label held in the module profile.
  show_status(HINT_ESC_MAIN, MessageId::record_label);
  EXPECT_EQ(text_at(0, 40, 9), module_profile().record_label());
}

TEST_F(StatusLine, EmptyListShowsAndKeepsTheDefaultSearchPattern) {
  // A path left over from an earlier file, which must not survive once the list is empty.
  session().current_path = "/old/file.txt";
  module_profile().set_default_directory("/coins/");
  module_profile().set_file_filter("*.TXT");
  std::string expected;
  make_default_path(expected, true);
  // An empty pattern would make the comparison on row 22 below hold whatever the screen showed.
  ASSERT_FALSE(expected.empty());
  show_status(HINT_F1_HELP, MessageId::main_menu);
  // Showing the status writes to the session as well as to the screen: the default pattern becomes
  // the current path.
  EXPECT_EQ(session().current_path, expected);
  // "Default" takes columns 2 to 8 and a blank follows, so the pattern starts at 10.
  EXPECT_EQ(text_at(22, 10, expected.size()), expected);
  EXPECT_EQ(cell(22, 10).attr, entry_attribute(ENTRY_DATA));
  EXPECT_EQ(cell(22, 0), (Cell{screen_settings().character(ENTRY_MENU), entry_attribute(ENTRY_MENU)}));
}

TEST_F(StatusLine, LoadedRecordsShowTheirPath) {
  // With a record in the list the session's path is shown as it stands and is not replaced by the
  // default pattern.
  const OneRecord record;
  session().current_path = "/coins/COINS.TXT";
  show_status(HINT_F1_HELP, MessageId::main_menu);
  EXPECT_EQ(session().current_path, "/coins/COINS.TXT");
  EXPECT_EQ(text_at(22, 2, 4), "Path");
  EXPECT_EQ(cell(22, 2).attr, reversed_attribute(ENTRY_MENU));
  EXPECT_EQ(text_at(22, 7, 16), "/coins/COINS.TXT");
}

TEST_F(StatusLine, APathLongerThanItsLineIsCutWithTheCutMarked) {
  const OneRecord record;
  const std::string path = "/coins/" + std::string(76, 'c') + "/A.TXT";  // 89 characters
  session().current_path = path;
  show_status(HINT_F1_HELP, MessageId::main_menu);
  // Only the display is cut; the session keeps the full path.
  EXPECT_EQ(session().current_path, path);
  // The path has columns 7 to 77, 71 cells: 70 characters and the cut mark.
  EXPECT_EQ(text_at(22, 7, 71), path.substr(0, 70) + "\xaf");
  EXPECT_NE(text_at(22, 78, 1), "c");
}

class VersionBox : public StatusLine {};

TEST_F(VersionBox, DrawsTwoCrossingFramesTheBannerAndTheVersionLine) {
  screen_settings().set_slot_value(ENTRY_FRAME, 220);
  show_version_box(0);

  EXPECT_EQ(screen_settings().slot_value(ENTRY_FRAME), 220);  // put back afterwards
  // The double frame spans rows 2 to 8 and columns 17 to 61, the single one rows 3 to 7 and
  // columns 14 to 64. They cross at rows 3 and 7 in columns 17 and 61, where a joining character
  // must stand whichever frame is drawn last.
  const struct {
    int row, column;
    uint8_t ch;
  } pieces[] = {
      {2, 17, 201}, {2, 61, 187}, {8, 17, 200}, {8, 61, 188}, {5, 17, 186}, {5, 61, 186},
      {3, 14, 218}, {3, 64, 191}, {7, 14, 192}, {7, 64, 217}, {5, 14, 179}, {5, 64, 179},
      {3, 17, 215}, {3, 61, 215}, {7, 17, 215}, {7, 61, 215}, {8, 21, 181}, {8, 57, 198},
      {4, 15, 219}, {6, 16, 219}, {4, 63, 219},
  };
  for (const auto& p : pieces) EXPECT_EQ(cell(p.row, p.column).ch, p.ch) << p.row << "," << p.column;

  const std::string block_graphics = "\xdb\xdf\xdc\xdd\xde\xb0\xb1\xc4";
  for (int row = 3; row <= 7; ++row) {
    // The banner fills columns 19 to 59 inside the double frame, and nothing but the listed
    // graphics may appear there.
    const std::string line = text_at(row, 19, 41);
    EXPECT_EQ(line.find_first_not_of(block_graphics), std::string::npos) << "row " << row;
    EXPECT_EQ(cell(row, 19).attr, entry_attribute(ENTRY_MESSAGE));
  }
  // The first and last lines carry on the single frame's edges.
  EXPECT_NE(text_at(3, 19, 41).find('\xc4'), std::string::npos);
  EXPECT_NE(text_at(7, 19, 41).find('\xc4'), std::string::npos);

  EXPECT_EQ(text_at(8, 22, 13), " Version 4.2,");
  EXPECT_EQ(cell(8, 22).attr, reversed_attribute(ENTRY_DATA));
  // The reversed version text runs from column 22 to 56, between the frame pieces at 21 and 57.
  EXPECT_EQ(cell(8, 56).attr, reversed_attribute(ENTRY_DATA));
  EXPECT_EQ(cell(8, 57).ch, 198);
}

TEST_F(VersionBox, KeepDrawsOverTheScreenAndZeroClearsFirst) {
  mark_screen();
  show_version_box(1);
  EXPECT_TRUE(work_area_kept());
  show_version_box(0);
  EXPECT_FALSE(work_area_kept());
  EXPECT_EQ(cell(12, 30).ch, screen_settings().character(ENTRY_BACKDROP));
}

// Corners at row 1, column 3 and row 13, column 75 leave rows 2 to 12 and columns 4 to 74 inside,
// which gives the 11 lines of 71.
TEST_F(StatusLine, HelpOnHelpBoxHoldsElevenLinesOf71Characters) {
  mark_screen();
  show_help_on_help();
  EXPECT_EQ(cell(1, 3).ch, 218);
  EXPECT_EQ(cell(13, 75).ch, 217);
  EXPECT_EQ(text_at(2, 4, 71), std::string(71, ' '));
  const std::string line3 = " RoDeze is a program to display a file organized by topic.  If you";
  EXPECT_EQ(text_at(5, 4, 71), line3 + std::string(71 - line3.size(), ' '));
  EXPECT_EQ(text_at(8, 4, 27), " \xfe General   : ONDRIX42.HLP");
  EXPECT_EQ(text_at(12, 4, 5), " you.");
  EXPECT_EQ(cell(12, 74).attr, entry_attribute(ENTRY_DATA));
  EXPECT_EQ(cell(12, 30).ch, ' ');  // the box interior covers the work area
}

}  // namespace
}  // namespace tolvek
