// The list of records over the record screen: its rows and columns, moving,
// the filter as typed, the order by a column and the way back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/record_list.h"
#include "shell/session.h"
#include "support/collection.h"
#include "support/scenario.h"

namespace tolvek {
namespace {

using testing::collection;
using testing::RecordLines;
using testing::Scenario;

// Series, Year Issued, Mint, Grade and Market Value of four coins, and the
// third Notes line (line 11) of the last. \x87 is ç in code page 437.
const std::vector<RecordLines> COINS = {
    {{0, "Morgan Dollar"}, {1, "1921"}, {2, "D"}, {3, "MS-63"}, {6, "$1,250"}},
    {{0, "lincoln cent"}, {1, "1909"}, {2, "S"}, {3, "VF-20"}, {6, "12.50"}},
    {{0, "Peace Dollar"}, {1, "1921"}, {2, "P"}, {6, "$ 3"}},
    {{0, "Fran\x87" "ais 5 Francs"}, {1, "1887"}, {3, "XF-40"}, {11, "from Grandpa"}},
};

constexpr int FIRST_ROW = 4;

// The record number that begins each row of the list.
std::vector<int> record_numbers(const Scenario& scenario) {
  std::vector<int> found;
  for (int r = FIRST_ROW; r <= 20; ++r) {
    const std::string row = scenario.row(r).substr(4, 10);
    if (std::isdigit(static_cast<unsigned char>(row[0]))) found.push_back(std::stoi(row));
  }
  return found;
}

// The program on the four coins, run through `keys` in `scenario`.
void run_sample(Scenario& scenario, const std::string& keys) {
  scenario.write_file("COINS.TXT", collection(COINS));
  scenario.keys(keys);
  scenario.run({"COINS.TXT"});
}

class ListScreen : public ::testing::Test {
 protected:
  void run_on(const std::string& keys) { run_sample(s, keys); }
  // The record rows, each as far as its last character.
  std::vector<std::string> listed() const {
    std::vector<std::string> rows;
    for (int r = FIRST_ROW; r <= 20; ++r) {
      std::string row = s.row(r).substr(4, 71);
      row.erase(row.find_last_not_of(' ') + 1);
      if (!row.empty()) rows.push_back(row);
    }
    return rows;
  }
  // The record number that begins each row.
  std::vector<int> numbers() const { return record_numbers(s); }
  Scenario s;
};

// The one record row of `rows` in colours of its own, counted from
// FIRST_ROW, or -1.
int highlighted(const Scenario& s, int rows) {
  for (int r = 0; r < rows; ++r) {
    const uint8_t attr = s.cell(FIRST_ROW + r, 4).attr;
    int alike = 0;
    for (int o = 0; o < rows; ++o) alike += s.cell(FIRST_ROW + o, 4).attr == attr ? 1 : 0;
    if (alike == 1) return r;
  }
  return -1;
}

TEST_F(ListScreen, ShowsOneRecordARowInColumnsCutToFit) {
  run_on("A-l");
  EXPECT_NE(s.row(0).find("LIST  4 of 4"), std::string::npos) << s.row(0);  // the blank slot is not listed
  // "Year Issued" is cut with the mark, code page 437 byte 175.
  EXPECT_EQ(s.row(3).substr(4, 71),
            "Record     Series             Year \xaf Mint   Grade          Market Value");
  const std::vector<std::string> expected = {
      "1          Morgan Dollar      1921   D      MS-63          $1,250",
      "2          lincoln cent       1909   S      VF-20          12.50",
      "3          Peace Dollar       1921   P                     $ 3",
      "4          Fran\x87" "ais 5 Francs  1887          XF-40",
  };
  EXPECT_EQ(listed(), expected);
  EXPECT_EQ(s.cell(2, 3).ch, 218);  // the record screen's frame
  EXPECT_EQ(s.cell(21, 75).ch, 217);
  EXPECT_EQ(s.row(23).substr(1, 10), "<Esc>=Back");
  EXPECT_EQ(s.row(24).substr(2, 7), "Filter:");
  EXPECT_EQ(highlighted(s, 4), 0);
}

TEST_F(ListScreen, LongTextsAreCutWithTheMarkAndNeverWrap) {
  s.write_file("COINS.TXT", collection({{{0, "Seated Liberty Half Dollar"}, {3, "MS-63 Proof Like Cameo"}}}));
  s.keys("A-l");
  s.run({"COINS.TXT"});
  EXPECT_EQ(s.row(4).substr(15, 18), "Seated Liberty Ha\xaf");
  EXPECT_EQ(s.row(4).substr(48, 14), "MS-63 Proof L\xaf");
  EXPECT_EQ(s.row(5).substr(4, 71), std::string(71, ' '));
}

TEST_F(ListScreen, MovesTheHighlightAndReturns) {
  struct Case {
    const char* keys;
    int highlighted;  // in the list, before Enter or Esc
    int32_t back_on;  // the record screen's record after them
  };
  const Case cases[] = {
      {"PgDn PgDn A-l", 2, 0},         // the record it came from
      {"A-l Down Down Enter", 2, 3},    // Enter opens the highlighted one
      {"A-l End Up Enter", 2, 3},
      {"PgDn A-l Down Down Esc", 3, 2},  // Esc goes back where it came from
      {"A-l PgDn Enter", 3, 4},         // PgDn stops at the last
      {"A-l End Home Enter", 0, 1},
      {"A-l Up Enter", 0, 1},
  };
  for (const Case& c : cases) {
    Scenario scenario;
    std::string keys = c.keys;
    const size_t last = keys.rfind(' ');
    const bool leaves = keys.ends_with("Enter") || keys.ends_with("Esc");
    run_sample(scenario, leaves ? keys.substr(0, last) : keys);
    EXPECT_EQ(highlighted(scenario, 4), c.highlighted) << c.keys;
    if (!leaves) continue;
    Scenario after;
    run_sample(after, keys);
    EXPECT_EQ(session().current_record, c.back_on) << c.keys;
    EXPECT_EQ(after.row(0).substr(40, 9), "Record: " + std::to_string(c.back_on)) << c.keys;
  }
}

TEST_F(ListScreen, FiltersAsTypedIgnoringLetterCase) {
  struct Case {
    const char* keys;
    std::vector<int> listed;
  };
  const Case cases[] = {
      {"d o l", {1, 3}},
      {"D O L L A R", {1, 3}},
      {"L I N C", {2}},
      {"\x80", {4}},         // Ç finds ç
      {"f r a n c", {4}},    // plain c is not ç: "Francs" holds it
      {"g r a n d p a", {4}},  // any line, the third Notes line too
      {"1 9 2 1", {1, 3}},
      {"d o l x BS", {1, 3}},  // Backspace shortens
      {"d o l S-F10", {1, 2, 3, 4}},  // Shift-F10 clears
      {"Space 5 Space", {4}},
  };
  for (const Case& c : cases) {
    Scenario scenario;
    run_sample(scenario, std::string("A-l ") + c.keys);
    const std::vector<int> found = record_numbers(scenario);
    EXPECT_EQ(found, c.listed) << c.keys;
    const std::string count = std::to_string(c.listed.size()) + " of 4";
    EXPECT_NE(scenario.row(0).find(count), std::string::npos) << c.keys << "\n" << scenario.row(0);
  }
}

TEST_F(ListScreen, AnEmptyResultSaysSo) {
  run_on("A-l e a g l e");
  EXPECT_EQ(s.row(FIRST_ROW).substr(5, 26), "No record holds the filter");
  EXPECT_NE(s.row(0).find("0 of 4"), std::string::npos);
  EXPECT_EQ(s.row(24).substr(10, 5), "eagle");
}

TEST_F(ListScreen, TheFilterStaysForTheNextVisit) {
  run_on("A-l c e n t Esc PgDn A-l");
  EXPECT_EQ(numbers(), (std::vector<int>{2}));
  EXPECT_EQ(s.row(24).substr(10, 4), "cent");
}

TEST_F(ListScreen, OrdersByAColumnAndReverses) {
  struct Case {
    const char* name;
    const char* keys;
    std::vector<int> listed;
  };
  const Case cases[] = {
      {"Series, letter case ignored", "C-o", {4, 2, 1, 3}},
      {"Series reversed", "C-o C-o", {3, 1, 2, 4}},
      {"Year by number, ties in file order", "Tab C-o", {4, 2, 1, 3}},
      {"Year reversed, ties still in file order", "Tab C-o C-o", {1, 3, 2, 4}},
      {"Grade, the blank last", "Right Right Right C-o", {1, 2, 4, 3}},
      {"Grade reversed, the blank still last", "Right Right Right C-o C-o", {4, 2, 1, 3}},
      {"Market Value by amount, the blank last", "S-Tab S-Tab C-o", {3, 2, 1, 4}},
      {"Market Value reversed", "S-Tab S-Tab C-o C-o", {1, 2, 3, 4}},
      {"the record number reversed", "Left C-o C-o", {4, 3, 2, 1}},
      {"the order keeps the filter", "Tab C-o d o l", {1, 3}},
      {"the filter keeps the order", "d o l Tab C-o C-o", {1, 3}},
  };
  for (const Case& c : cases) {
    Scenario scenario;
    run_sample(scenario, std::string("A-l ") + c.keys);
    const std::vector<int> found = record_numbers(scenario);
    EXPECT_EQ(found, c.listed) << c.name;
  }
}

TEST_F(ListScreen, TheLastColumnShowsAnyLineAndOrdersByIt) {
  // Market Value is line 6; five lines on is the third Notes line.
  run_on("A-l Ins Ins Ins Ins Ins S-Tab S-Tab C-o");
  EXPECT_EQ(s.row(3).substr(63, 8), "Notes 3\x18");
  EXPECT_EQ(numbers(), (std::vector<int>{4, 1, 2, 3}));
  EXPECT_EQ(s.row(FIRST_ROW).substr(63, 12), "from Grandpa");
}

TEST_F(ListScreen, DelShowsThePriorLine) {
  run_on("A-l Del Del Del");  // from Market Value back to Grade
  EXPECT_EQ(s.row(3).substr(63, 5), "Grade");
  EXPECT_EQ(s.row(FIRST_ROW).substr(63, 5), "MS-63");
}

TEST_F(ListScreen, PutsTheCollectionInTheListsOrderWhenConfirmed) {
  run_on("A-l Tab C-o C-r Right Enter Esc Esc S");
  EXPECT_EQ(record_store().records.line(0, 0), "Fran\x87" "ais 5 Francs\n");
  const std::string saved = s.read_file("COINS.TXT");
  const std::vector<std::string> series = {"Fran\x87" "ais 5 Francs", "lincoln cent", "Morgan Dollar",
                                           "Peace Dollar"};
  size_t from = 0;
  for (const std::string& name : series) {
    const size_t at = saved.find(name + "\r\n1", from);
    ASSERT_NE(at, std::string::npos) << name;
    from = at;
  }
  EXPECT_EQ(saved.size(), collection(COINS).size());  // no blank record saved with them
}

TEST_F(ListScreen, TheListsOrderAppliedIsUndoneWithCtrlZ) {
  run_on("A-l Tab C-o C-r Right Enter Esc C-z");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(record_store().records.line(i, 0), COINS[i].at(0) + "\n") << i;
}

TEST_F(ListScreen, AltSSummarizesTheRecordsTheFilterShows) {
  run_on("A-l d o l A-s");
  EXPECT_NE(s.row(3).find("Records: 2"), std::string::npos) << s.row(3);
  Scenario back;
  run_sample(back, "A-l d o l A-s Esc");
  EXPECT_NE(back.row(0).find("LIST"), std::string::npos) << back.row(0);
  EXPECT_NE(back.row(0).find("2 of 4"), std::string::npos) << back.row(0);
}

TEST_F(ListScreen, CancelLeavesTheCollectionAsItWas) {
  run_on("A-l Tab C-o C-r Enter");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(record_store().records.line(i, 0), COINS[i].at(0) + "\n");
  EXPECT_FALSE(record_store().records.differs_from_file());
}

TEST_F(ListScreen, WithAFilterTheCollectionKeepsItsOrderAndSaysWhy) {
  run_on("A-l d o l Tab C-o C-r");
  EXPECT_NE(s.row(22).find("Clear the filter"), std::string::npos) << s.row(22);
  EXPECT_FALSE(record_store().records.differs_from_file());
}

TEST_F(ListScreen, AnEditOnTheRecordScreenShowsInTheList) {
  run_on("A-l c e n t Enter X A-l");
  EXPECT_EQ(listed(), (std::vector<std::string>{"2          Xincoln cent       1909   S      VF-20          12.50"}));
}

TEST_F(ListScreen, AFunctionKeyActsAsOnTheRecordScreenOnTheHighlightedRecord) {
  run_on("A-l Down Down F3");
  EXPECT_NE(s.row(23).find("Keystrokes"), std::string::npos) << s.row(23);
  EXPECT_EQ(session().current_record, 3);
}

TEST_F(ListScreen, ShiftF7TakesASnapshotOfTheList) {
  run_on("A-l S-F7");
  EXPECT_NE(s.read_file("QOSNAP.HLP").find("LIST  4 of 4"), std::string::npos);
  EXPECT_NE(s.row(0).find("LIST"), std::string::npos);
}

TEST_F(ListScreen, F11OpensItToo) {
  Scenario f11;
  f11.write_file("COINS.TXT", collection(COINS));
  f11.console().push_key({0, 133});
  f11.run({"COINS.TXT"});
  EXPECT_NE(f11.row(0).find("LIST  4 of 4"), std::string::npos);
}

TEST_F(ListScreen, AltLInAPromptDoesNothingNew) {
  // Find's prompt (Ctrl-F7) goes on with what was typed before and after
  // it: "1909" is record 2, "19" would be record 1.
  run_on("PgDn PgDn C-F7 1 9 A-l 0 9 Enter");
  EXPECT_EQ(s.row(0).find("LIST"), std::string::npos);
  EXPECT_EQ(session().current_record, 2);
}

}  // namespace
}  // namespace tolvek
