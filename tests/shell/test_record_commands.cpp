// The record commands: Goto, Find, Again, Delete, Copy, Erase, First, Last.
#include <gtest/gtest.h>

#include "records/record_list.h"
#include "shell/session.h"
#include "support/arrivals.h"
#include "support/collection.h"
#include "support/scenario.h"

namespace tolvek {
namespace {

using testing::collection;
using testing::numbered_collection;
using testing::RecordLines;
using testing::Scenario;

// Runs keys on COINS.TXT and gives the record shown and its line.
struct Outcome {
  int32_t record;
  int16_t line;
};

Outcome run_keys(const std::string& file, const std::string& keys, Scenario& s) {
  s.write_file("COINS.TXT", file);
  s.keys(keys);
  s.run({"COINS.TXT"});
  return {session().current_record, session().current_line};
}

std::string series(int32_t index) { return record_store().records.line(index, 0); }

TEST(RecordCommands, GotoStaysWithinTheRecordsBeforeTheNewRecordSlot) {
  struct Case {
    const char* number;
    int32_t expected;
  };
  // A loaded file of 10 records holds 11, the last blank.
  for (const Case c : {Case{"10", 10}, Case{"11", 3}, Case{"12", 3}, Case{"0", 1}, Case{"-4", 1},
                       Case{" 7x", 7}, Case{"", 1}}) {
    Scenario s;
    s.write_file("COINS.TXT", numbered_collection(10));
    s.keys("PgDn PgDn C-F6").type(c.number).keys("Enter");
    s.run({"COINS.TXT"});
    EXPECT_EQ(session().current_record, c.expected) << "Goto '" << c.number << "'";
  }
}

TEST(RecordCommands, GotoPastTheLastRecordSaysSoUntilTheNextKey) {
  struct Case {
    const char* number;
    bool said;
  };
  for (const Case c : {Case{"11", true}, Case{"999999999999", true}, Case{"10", false}, Case{"", false}}) {
    Scenario s;
    s.write_file("COINS.TXT", numbered_collection(10));
    s.keys("PgDn PgDn C-F6").type(c.number).keys("Enter");
    std::string notice;
    s.then([&] { notice = s.row(0); }).keys("Down");
    s.run({"COINS.TXT"});
    EXPECT_EQ(notice.find("No such record") != std::string::npos, c.said) << c.number << "\n" << notice;
    EXPECT_EQ(s.row(0).find("No such record"), std::string::npos) << s.row(0);
  }
}

TEST(RecordCommands, GotoTakesANewNumberOverThePreviousAnswer) {
  struct Case {
    const char* second_keys;
    int32_t expected;
  };
  // The first Goto leaves 34 as the answer offered next time.
  for (const Case c : {Case{"9", 9}, Case{"End 9", 349}, Case{"", 34}}) {
    Scenario s;
    s.write_file("COINS.TXT", numbered_collection(400));
    s.keys("C-F6 3 4 Enter C-F6").keys(c.second_keys).keys("Enter");
    s.run({"COINS.TXT"});
    EXPECT_EQ(session().current_record, c.expected) << c.second_keys;
  }
}

TEST(RecordCommands, LastIsTheRecordBeforeTheNewRecordSlot) {
  Scenario s;
  EXPECT_EQ(run_keys(numbered_collection(10), "C-F10", s).record, 10);
  Scenario one;
  EXPECT_EQ(run_keys("", "C-F10", one).record, 1);
}

TEST(RecordCommands, FindAndAgainWalkTheMatchesInOrder) {
  const std::string file = collection({{{0, "one"}}, {{7, "ab"}}, {{5, "xab"}}, {{0, "four"}}});
  struct Case {
    const char* keys;
    Outcome expected;
  };
  const Case cases[] = {
      {"C-F7 a b Enter", {2, 7}},
      {"C-F7 a b Enter C-F8", {3, 5}},
      {"C-F7 a b Enter C-F8 C-F8", {1, 5}},  // no further match: record 1, the line kept
      {"C-F7 A b Enter", {1, 0}},             // case matters
  };
  for (const Case& c : cases) {
    Scenario s;
    const Outcome got = run_keys(file, c.keys, s);
    EXPECT_EQ(got.record, c.expected.record) << c.keys;
    EXPECT_EQ(got.line, c.expected.line) << c.keys;
  }
}

TEST(RecordCommands, EmptyPatternMatchesEveryRecordButTheLast) {
  struct Case {
    const char* keys;
    int32_t record;
  };
  // Three records in memory: two from the file and the blank slot.
  for (const Case c : {Case{"C-F7 Enter", 1}, Case{"C-F7 Enter C-F8", 2}, Case{"C-F7 Enter C-F8 C-F8", 1}}) {
    Scenario s;
    EXPECT_EQ(run_keys(numbered_collection(2), c.keys, s).record, c.record) << c.keys;
  }
}

TEST(RecordCommands, AgainOnTheLastRecordSaysNotFoundAndShowsRecordOne) {
  // 8 records and no blank slot after them: the file ends without a line end.
  std::string file = numbered_collection(8);
  file.resize(file.size() - 2);
  struct Case {
    const char* keys;
    int32_t record;
    bool not_found;
  };
  const Case cases[] = {
      {"C-F7 8 Enter", 8, false},
      {"C-F7 8 Enter C-F8", 1, true},
      {"C-F10 C-F7 C o i n Enter C-F10 C-F8", 1, true},  // Again from record 8 itself
      {"C-F7 C o i n Enter C-F10 C-F8 C-F8", 2, false},   // and on from record 1
  };
  for (const Case& c : cases) {
    Scenario s;
    const Outcome got = run_keys(file, c.keys, s);
    ASSERT_EQ(record_store().records.size(), 8) << c.keys;
    EXPECT_EQ(got.record, c.record) << c.keys;
    EXPECT_EQ(s.row(0).find("Not Found") != std::string::npos, c.not_found) << c.keys << "\n" << s.row(0);
  }
}

TEST(RecordCommands, EscAtThePromptsKeepsTheFindPattern) {
  Scenario s;
  run_keys(numbered_collection(3), "C-F7 C o i n Enter C-F7 x Esc", s);
  EXPECT_EQ(session().find_pattern, "Coin");
  EXPECT_EQ(session().arrival, arrival_at(Destination::main_menu));
}

TEST(RecordCommands, DeleteShowsTheRecordThatTookItsPlace) {
  struct Case {
    int records;
    const char* keys;
    int32_t shown;
    std::string shown_series;
    int32_t left;
  };
  // 8 records in memory: 7 from the file and the blank slot.
  const Case cases[] = {
      {7, "PgDn PgDn PgDn PgDn C-F4", 5, "Coin 6\n", 7},
      {7, "PgDn PgDn PgDn PgDn PgDn PgDn C-F4", 6, "Coin 6\n", 7},
  };
  for (const Case& c : cases) {
    Scenario s;
    EXPECT_EQ(run_keys(numbered_collection(c.records), c.keys, s).record, c.shown) << c.keys;
    EXPECT_EQ(series(c.shown - 1), c.shown_series) << c.keys;
    EXPECT_EQ(record_store().records.size(), c.left) << c.keys;
  }
}

TEST(RecordCommands, DeletingTheOnlyRecordLeavesABlankRecordOne) {
  // 17 line ends: the 18th line is never met, so the file loads as one record.
  std::string file = "only";
  for (int line = 0; line < 17; ++line) file += "\r\n";
  Scenario s;
  run_keys(file, "C-F4", s);
  EXPECT_EQ(session().current_record, 1);
  ASSERT_EQ(record_store().records.size(), 1);
  EXPECT_EQ(series(0), "\n");
}

TEST(RecordCommands, CopyAppendsTheCurrentRecord) {
  Scenario s;
  // 5 records in memory: 4 from the file and the blank slot.
  EXPECT_EQ(run_keys(numbered_collection(4), "PgDn C-F5", s).record, 6);
  ASSERT_EQ(record_store().records.size(), 6);
  EXPECT_EQ(series(5), "Coin 2\n");
  EXPECT_EQ(series(1), "Coin 2\n");
}

TEST(RecordCommands, EraseBlanksEveryLineButKeepsTheRecord) {
  Scenario s;
  const Outcome got = run_keys(collection({{{0, "a"}}, {{0, "b"}, {17, "z"}}}), "PgDn S-F8", s);
  EXPECT_EQ(got.record, 2);
  EXPECT_EQ(record_store().records.size(), 3);
  for (int line = 0; line < 18; ++line) EXPECT_EQ(record_store().records.line(1, line), "\n");
  EXPECT_EQ(series(0), "a\n");
}

TEST(RecordCommands, EditMenuCarriesOutTheCommandOfItsItem) {
  Scenario s;
  // Goto through the edit menu, chosen by its initial.
  EXPECT_EQ(run_keys(numbered_collection(5), "C-PgDn G 4 Enter", s).record, 4);
  Scenario help;
  run_keys(numbered_collection(2), "C-PgDn H", help);
  EXPECT_EQ(session().arrival, arrival_at(Destination::help_menu));
}

}  // namespace
}  // namespace tolvek
