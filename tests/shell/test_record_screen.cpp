// The record screen: its layout, moving between lines and records, paging
// past the end, and the line commands.
#include <gtest/gtest.h>

#include "os/module_profile.h"
#include "records/record_list.h"
#include "screen/video.h"
#include "shell/session.h"
#include "support/arrivals.h"
#include "support/collection.h"
#include "support/scenario.h"

namespace tolvek {
namespace {

using testing::collection;
using testing::numbered_collection;
using testing::Scenario;

struct Position {
  int32_t record;
  int16_t line;
};

Position position() { return {session().current_record, session().current_line}; }

class RecordScreen : public ::testing::Test {
 protected:
  // Starts on COINS.TXT with `records` numbered records and runs the keys.
  void run_on(int records, const std::string& keys) {
    s.write_file("COINS.TXT", numbered_collection(records));
    s.keys(keys);
    s.run({"COINS.TXT"});
  }
  Scenario s;
};

TEST_F(RecordScreen, ShowsTheRecordInItsFrame) {
  run_on(3, "");
  EXPECT_EQ(s.row(0).substr(40, 9), "Record: 1");
  EXPECT_EQ(s.row(3).substr(4, 13), "Series       ");
  EXPECT_EQ(s.row(3).substr(18, 6), "Coin 1");
  EXPECT_EQ(s.row(20).substr(4, 6), "Notes ");
  EXPECT_EQ(s.cell(2, 3).ch, 218);   // the frame's corners
  EXPECT_EQ(s.cell(21, 75).ch, 217);
  EXPECT_EQ(s.row(23).substr(2, 10), "<Esc>=Menu");
  EXPECT_EQ(s.row(23).substr(69, 9), "<F1>=Help");
  EXPECT_EQ(s.row(24).substr(2, 21), "<Ctrl-PgDn>=Edit Menu");
  // The line editor writes the column over the blanks after "Char:".
  EXPECT_EQ(s.row(24).substr(61, 7), "Char:1 ");
  EXPECT_EQ(s.row(24).substr(69, 6), "Line:1");
}

TEST_F(RecordScreen, PriorHintOnlyPastTheFirstRecord) {
  run_on(3, "");
  EXPECT_EQ(s.row(23).find("<PgUp>=Prior"), std::string::npos);
  Scenario second;
  second.write_file("COINS.TXT", numbered_collection(3));
  second.keys("PgDn");
  second.run({"COINS.TXT"});
  EXPECT_EQ(second.row(23).substr(51, 12), "<PgUp>=Prior");
}

TEST_F(RecordScreen, MovesBetweenLinesAndRecords) {
  struct Case {
    const char* keys;
    Position expected;
  };
  const Case cases[] = {
      {"PgDn PgDn C-F9 Down", {4, 0}},     // Down on line 17 of record 3
      {"PgDn PgDn C-F9 Down Up", {3, 17}},  // and Up back again
      {"Up", {1, 17}},                      // Up on line 0 of record 1 stays on record 1
      {"Down Down Enter", {1, 3}},
      {"PgDn Down Down PgUp", {1, 2}},      // paging keeps the line
      {"PgUp", {1, 0}},
      {"Down Down C-F2", {1, 0}},
      {"C-F9", {1, 17}},
  };
  for (const Case& c : cases) {
    Scenario scenario;
    scenario.write_file("COINS.TXT", numbered_collection(10));
    scenario.keys(c.keys);
    scenario.run({"COINS.TXT"});
    EXPECT_EQ(position().record, c.expected.record) << c.keys;
    EXPECT_EQ(position().line, c.expected.line) << c.keys;
  }
}

TEST_F(RecordScreen, PagingPastTheLastRecordAppendsABlankOne) {
  run_on(2, "PgDn PgDn PgDn");  // 2 records and the loader's blank third
  EXPECT_EQ(record_store().records.size(), 4);
  EXPECT_EQ(position().record, 4);
  EXPECT_EQ(record_store().records.line(3, 0), "\n");
  EXPECT_EQ(s.row(0).substr(40, 9), "Record: 4");
}

TEST_F(RecordScreen, EditsAreStoredInTheRecordAtOnce) {
  run_on(2, "Down Down Down X Down");
  // Overwrite mode: X replaces the first character of the empty Grade line.
  EXPECT_EQ(record_store().records.line(0, 3), "X\n");
}

TEST_F(RecordScreen, CursorModeTwoStartsWhereThePreviousLineWasLeft) {
  s.write_file("COINS.TXT", collection({{{0, std::string(40, 'a')}, {1, std::string(10, 'b')}, {2, "c"}}}));
  // Leave line 0 at column 30 for line 1 (10 characters), then for line 2 (1 character).
  std::string keys = "End";
  for (int i = 0; i < 10; ++i) keys += " Left";
  s.keys(keys + " Down");
  s.run({"COINS.TXT"});
  EXPECT_EQ(display_cursor().row, 4);
  EXPECT_EQ(display_cursor().column, 18 + 10);

  Scenario next;
  next.write_file("COINS.TXT", s.read_file("COINS.TXT"));
  next.keys(keys + " Down Down");
  next.run({"COINS.TXT"});
  EXPECT_EQ(display_cursor().row, 5);
  EXPECT_EQ(display_cursor().column, 18);
}

TEST_F(RecordScreen, InsertingAndDeletingLinesShiftTheRecord) {
  std::map<int, std::string> lines;
  for (int i = 0; i < 18; ++i) lines[i] = "line " + std::to_string(i);
  s.write_file("COINS.TXT", collection({lines}));
  s.keys("C-Home");
  s.run({"COINS.TXT"});
  EXPECT_EQ(record_store().records.line(0, 0), "\n");
  EXPECT_EQ(record_store().records.line(0, 1), "line 0\n");
  EXPECT_EQ(record_store().records.line(0, 17), "line 16\n");
  EXPECT_EQ(s.row(4).substr(18, 6), "line 0");

  Scenario deleting;
  deleting.write_file("COINS.TXT", collection({lines}));
  deleting.keys("C-End");
  deleting.run({"COINS.TXT"});
  EXPECT_EQ(record_store().records.line(0, 0), "line 1\n");
  EXPECT_EQ(record_store().records.line(0, 16), "line 17\n");
  EXPECT_EQ(record_store().records.line(0, 17), "\n");
}

TEST_F(RecordScreen, ASortSaysRecordsSortedOverRecordOneUntilTheNextKey) {
  s.write_file("COINS.TXT", numbered_collection(3));
  // Utility, Special, Sort, alphanumeric descending, Proceed.
  s.keys("PgDn Esc U S S 4 P");
  std::string notice, series, column;
  s.then([&] {
    notice = s.row(0);
    series = s.row(3).substr(18, 6);
    column = s.row(24).substr(61, 7);
  });
  s.keys("Down");
  s.run({"COINS.TXT"});
  EXPECT_NE(notice.find("Records Sorted"), std::string::npos) << notice;
  // The record stays in view under the notice, and so does where the cursor is.
  EXPECT_EQ(series, "Coin 3");
  EXPECT_EQ(column, "Char:1 ");
  EXPECT_EQ(s.row(0).find("Records Sorted"), std::string::npos) << s.row(0);
  EXPECT_EQ(s.row(0).substr(40, 9), "Record: 1");
  EXPECT_EQ(position().line, 1);  // the key that ended the notice moved on
}

// "Char:" under a notice shows the column the editor then starts at.
TEST(RecordScreenNotice, CharShowsTheColumnTheEditorStartsAt) {
  struct Case {
    CursorMode cursor_mode;
    const char* column;
  };
  for (const Case c : {Case{CursorMode::field_start, "Char:1 "}, Case{CursorMode::text_end, "Char:7 "}}) {  // 1: after "Coin 3"
    Scenario s;
    s.write_file("COINS.TXT", numbered_collection(3));
    s.then([&] { module_profile().set_cursor_mode(c.cursor_mode); });
    s.keys("PgDn Esc U S S 4 P");
    std::string under_notice;
    s.then([&] { under_notice = s.row(24).substr(61, 7); });
    s.keys("Ins");  // ends the notice and moves nothing
    s.run({"COINS.TXT"});
    EXPECT_EQ(under_notice, c.column) << "cursor mode " << static_cast<int>(c.cursor_mode);
    EXPECT_EQ(s.row(24).substr(61, 7), c.column) << "cursor mode " << static_cast<int>(c.cursor_mode);
  }
}

TEST_F(RecordScreen, EscLeadsToTheMainMenu) {
  run_on(2, "Esc");
  EXPECT_EQ(session().arrival, arrival_at(Destination::main_menu));
  EXPECT_NE(s.row(0).find("MAIN MENU"), std::string::npos);
}

}  // namespace
}  // namespace tolvek
