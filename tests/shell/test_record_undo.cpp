// Undo and redo on the record screen: every kind of change, step by step,
// with the records compared after each key, and where the history ends.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "records/record_list.h"
#include "shell/session.h"
#include "support/collection.h"
#include "support/scenario.h"

namespace tolvek {
namespace {

using testing::collection;
using testing::Scenario;
using Records = std::vector<std::string>;

// Three records with a series (line 0) and a second line; the loaded file
// is followed by the blank slot for a new record.
const std::string THREE = collection({{{0, "Coin 1"}, {1, "A"}}, {{0, "Coin 2"}, {1, "B"}}, {{0, "Coin 3"}, {1, "C"}}});
// Written in the form records_now() gives, so a case can compare whole collections. A lone "|" is
// a record whose first two lines are blank; here it is the slot at the end.
const Records LOADED = {"Coin 1|A", "Coin 2|B", "Coin 3|C", "|"};

// Each record as its first two lines.
Records records_now() {
  Records records;
  for (int32_t i = 0; i < record_store().records.size(); ++i) {
    std::string first = record_store().records.line(i, 0);
    std::string second = record_store().records.line(i, 1);
    // A stored line keeps its line end even when blank, as "\n", so there is always a character to
    // drop. A blank record comes out as "|".
    first.pop_back();
    second.pop_back();
    records.push_back(first + "|" + second);
  }
  return records;
}

// One stretch of keys and the state it must leave. Keys with no effect still need the full list of
// records, as in a second C-y that finds nothing to redo.
struct Step {
  const char* keys;
  Records expected;
  const char* notice;  // on row 0 afterwards; empty for none looked for
};

struct UndoCase {
  const char* name;
  // All steps run in one session, so each starts from the records and history the step before it
  // left.
  std::vector<Step> steps;
};

// GoogleTest finds this by its signature and prints the case's name in place of the struct's
// bytes.
void PrintTo(const UndoCase& c, std::ostream* out) { *out << c.name; }

// Typing overwrites, so X takes the place of the C in "Coin 1".
const Records EDITED = {"Xoin 1|A", "Coin 2|B", "Coin 3|C", "|"};
const Records DELETED = {"Coin 1|A", "Coin 3|C", "|"};

// Notices count records as they stand in memory, slot included: a copy made with four records
// loaded is record 5. Adding a record and typing into it is one change, so a single C-z takes back
// both. Undoing text typed into the slot removes the slot too, leaving three records. Redo replays
// the oldest undone change first, so after C-y C-y row 0 names the later one, the edit.
const UndoCase UNDO_CASES[] = {
    {"EditOfALineLeft",
     {{"X Down", EDITED, ""},
      {"C-z", LOADED, "Undone: Edit of record 1"},
      {"C-y", EDITED, "Redone: Edit of record 1"},
      {"C-y", EDITED, "Nothing to redo"},
      {"C-z C-z", LOADED, "Nothing to undo"}}},
    {"LineBeingTypedComesBackFirst",
     {{"PgDn X C-z", LOADED, "Undone: Edit of record 2"},
      {"C-y", {"Coin 1|A", "Xoin 2|B", "Coin 3|C", "|"}, "Redone: Edit of record 2"}}},
    {"Delete",
     {{"PgDn C-F4", DELETED, ""},
      {"C-z", LOADED, "Undone: Delete of record 2"},
      {"C-y", DELETED, "Redone: Delete of record 2"},
      {"C-z", LOADED, "Undone: Delete of record 2"}}},
    {"Erase",
     {{"PgDn PgDn S-F8", {"Coin 1|A", "Coin 2|B", "|", "|"}, ""},
      {"C-z", LOADED, "Undone: Erase of record 3"},
      {"C-y", {"Coin 1|A", "Coin 2|B", "|", "|"}, "Redone: Erase of record 3"}}},
    {"Copy",
     {{"PgDn C-F5", {"Coin 1|A", "Coin 2|B", "Coin 3|C", "|", "Coin 2|B"}, ""},
      {"C-z", LOADED, "Undone: Copy of record 5"},
      {"C-y", {"Coin 1|A", "Coin 2|B", "Coin 3|C", "|", "Coin 2|B"}, "Redone: Copy of record 5"}}},
    {"LineInsert",
     {{"C-Home", {"|Coin 1", "Coin 2|B", "Coin 3|C", "|"}, ""},
      {"C-z", LOADED, "Undone: Line insert of record 1"},
      {"C-y", {"|Coin 1", "Coin 2|B", "Coin 3|C", "|"}, "Redone: Line insert of record 1"}}},
    {"LineDelete",
     {{"PgDn C-End", {"Coin 1|A", "B|", "Coin 3|C", "|"}, ""},
      {"C-z", LOADED, "Undone: Line delete of record 2"},
      {"C-y", {"Coin 1|A", "B|", "Coin 3|C", "|"}, "Redone: Line delete of record 2"}}},
    {"RecordAddedByPagingAndTypedInto",
     {{"C-F10 PgDn PgDn N Down", {"Coin 1|A", "Coin 2|B", "Coin 3|C", "|", "N|"}, ""},
      {"C-z", LOADED, "Undone: New record of record 5"},
      {"C-y", {"Coin 1|A", "Coin 2|B", "Coin 3|C", "|", "N|"}, "Redone: New record of record 5"}}},
    {"TheSlotTypedIntoGoesAgain",
     {{"C-F10 PgDn N Down", {"Coin 1|A", "Coin 2|B", "Coin 3|C", "N|"}, ""},
      {"C-z", {"Coin 1|A", "Coin 2|B", "Coin 3|C"}, "Undone: New record of record 4"}}},
    {"ChangesUndoneLatestFirst",
     {{"PgDn C-F4 X Down", {"Xoin 1|A", "Coin 3|C", "|"}, ""},
      {"C-z", DELETED, "Undone: Edit of record 1"},
      {"C-z", LOADED, "Undone: Delete of record 2"},
      {"C-y C-y", {"Xoin 1|A", "Coin 3|C", "|"}, "Redone: Edit of record 1"}}},
    {"ANewChangeDropsWhatWasUndone",
     {{"PgDn C-F4 C-z", LOADED, ""},
      {"PgUp S-F8 C-y", {"|", "Coin 2|B", "Coin 3|C", "|"}, "Nothing to redo"},
      {"C-z", LOADED, "Undone: Erase of record 1"}}},
    {"SortUndoneByTheInverseOrder",
     // Utility, Special, Sort, alphanumeric descending, Proceed.
     {{"Esc U S S 4 P", {"Coin 3|C", "Coin 2|B", "Coin 1|A", "|"}, "Records Sorted"},
      {"C-z", LOADED, "Undone: Sort"},
      {"C-y", {"Coin 3|C", "Coin 2|B", "Coin 1|A", "|"}, "Redone: Sort"}}},
    {"TheSlotDeletedIsNotBroughtBack",
     {{"C-F10 PgDn C-F4", {"Coin 1|A", "Coin 2|B", "Coin 3|C"}, ""},
      {"C-z", {"Coin 1|A", "Coin 2|B", "Coin 3|C"}, "Nothing to undo"}}},
    {"OpenEndsTheHistory",
     {{"PgDn C-F4 Esc O Enter P", LOADED, ""}, {"C-z", LOADED, "Nothing to undo"}}},
};

class UndoSteps : public ::testing::TestWithParam<UndoCase> {};

// The loop only queues keys and checks; they take place in order inside run(). The callbacks can
// hold step by reference because the parameter outlives that call.
TEST_P(UndoSteps, LeaveTheRecordsAsExpectedAfterEachStep) {
  Scenario s;
  s.write_file("COINS.TXT", THREE);
  for (const Step& step : GetParam().steps) {
    s.keys(step.keys).then([&s, &step] {
      EXPECT_EQ(records_now(), step.expected) << step.keys;
      if (*step.notice != '\0') {
        EXPECT_NE(s.row(0).find(step.notice), std::string::npos) << step.keys << "\n" << s.row(0);
      }
    });
  }
  s.run({"COINS.TXT"});
}

// The case names become part of the test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(RecordUndo, UndoSteps, ::testing::ValuesIn(UNDO_CASES),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(RecordUndo, ShowsTheRecordAndLineItTouched) {
  Scenario s;
  s.write_file("COINS.TXT", THREE);
  s.keys("PgDn PgDn Down X Up C-F1 C-z");
  s.run({"COINS.TXT"});
  EXPECT_EQ(session().current_record, 3);
  EXPECT_EQ(session().current_line, 1);
  EXPECT_EQ(s.row(3).substr(18, 6), "Coin 3");
}

TEST(RecordUndo, ADeleteUndoneShowsTheLineTheCursorWasOn) {
  Scenario s;
  s.write_file("COINS.TXT", THREE);
  s.keys("PgDn Down Down C-F4 C-z");
  s.run({"COINS.TXT"});
  EXPECT_EQ(session().current_record, 2);
  EXPECT_EQ(session().current_line, 2);
}

TEST(RecordUndo, TheNoticeKeepsALongRecordNumberWhole) {
  Scenario s;
  s.write_file("COINS.TXT", testing::numbered_collection(12345));
  s.keys("C-F10 C-End C-z");
  s.run({"COINS.TXT"});
  // With five digits the notice drops the word "record" and keeps the number; shorter ones read
  // "Line delete of record 2".
  EXPECT_NE(s.row(0).find("Undone: Line delete of 12345"), std::string::npos) << s.row(0);
}

TEST(RecordUndo, AnUndoAfterASaveMakesTheRecordsDifferFromTheFileAgain) {
  Scenario s;
  s.write_file("COINS.TXT", THREE);
  std::string saved;
  // Starts as true so that the check below fails if the callback never runs.
  bool differs_after_save = true;
  s.keys("PgDn C-F4 Esc S").then([&] {
    saved = s.read_file("COINS.TXT");
    differs_after_save = record_store().records.differs_from_file();
  });
  // Saving keeps the history, unlike opening a file, so the delete can still be undone.
  s.keys("C C-z").then([] { EXPECT_EQ(records_now(), LOADED); });
  s.run({"COINS.TXT"});
  EXPECT_EQ(saved, collection({{{0, "Coin 1"}, {1, "A"}}, {{0, "Coin 3"}, {1, "C"}}}));
  EXPECT_FALSE(differs_after_save);
  // The comparison is with the file as last saved, which holds two records, and not with the three
  // first loaded.
  EXPECT_TRUE(record_store().records.differs_from_file());
}

TEST(RecordUndo, ExitSavesWhatAnUndoBroughtBack) {
  Scenario s;
  s.write_file("COINS.TXT", THREE);
  s.keys("PgDn C-F4 C-z Esc E E");
  s.run({"COINS.TXT"});
  // The whole file is compared: the restored record must be back in its old place, and the blank
  // slot must not be written.
  EXPECT_EQ(s.read_file("COINS.TXT"), THREE);
}

TEST(RecordUndo, CtrlYNoLongerRepeatFillsARecordLine) {
  Scenario s;
  s.write_file("COINS.TXT", collection({{{0, "\\"}}}));
  s.keys("Right C-y Down");
  s.run({"COINS.TXT"});
  // The line is one backslash and its line end. Nothing has been undone, so C-y must leave it as
  // it was.
  EXPECT_EQ(record_store().records.line(0, 0), "\\\n");
}

}  // namespace
}  // namespace tolvek
