// Sorting through DIDUVI.TMP: the orders, the blank records, and every way
// out putting the settings back with the records safe.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "records/record_file.h"
#include "records/record_list.h"
#include "records/record_sort.h"
#include "records/records_fixture.h"
#include "shell/session.h"

namespace tolvek::testing {
namespace {

const std::string BLANK = "\n";

class RecordSortTest : public RecordsTest {
 protected:
  // A file of one record per series, each with its place in the file on
  // line 1, loaded as COINS.TXT (one blank record more in memory).
  void load_series(const std::vector<std::string>& series) {
    std::string bytes;
    for (size_t i = 0; i < series.size(); ++i) {
      bytes += series[i] + "\r\n#" + std::to_string(i + 1) + "\r\n";
      for (int k = 2; k < 18; ++k) bytes += "\r\n";
    }
    load_bytes("COINS.TXT", bytes);
  }

  static void expect_settings_restored(const std::string& path) {
    EXPECT_EQ(session().current_path, path);
    EXPECT_EQ(record_store().sort_mode, SORT_APPEND);
    EXPECT_EQ(record_store().sort_field, 0);
  }

  SortResult sort(int16_t mode, bool proceed = true) {
    answer_confirmation(proceed);
    return sort_records_by(mode);
  }
};

const std::vector<std::string> TEN_SERIES = {
    "Morgan Dollar", "Lincoln Cent", "Peace Dollar", "Buffalo Nickel", "Mercury Dime",
    "Lincoln Cent",  "Barber Half",  "Indian Cent",  "Morgan Dollar",  "Franklin Half"};

// The blank record that follows a loaded file is the program's slot for a
// new one: it is not written to DIDUVI.TMP, and the reload puts its own
// after the sorted records.
TEST_F(RecordSortTest, AlphaAscendingKeepsTheNewRecordSlotLast) {
  load_series(TEN_SERIES);
  ASSERT_EQ(record_store().records.size(), 11);
  const std::string coins = session().current_path;
  EXPECT_EQ(sort(SORT_ALPHA_ASCENDING), SortResult::sorted);
  EXPECT_EQ(column(0), (Lines{"Barber Half\n", "Buffalo Nickel\n", "Franklin Half\n", "Indian Cent\n",
                              "Lincoln Cent\n", "Lincoln Cent\n", "Mercury Dime\n", "Morgan Dollar\n",
                              "Morgan Dollar\n", "Peace Dollar\n", BLANK}));
  // Equal series come in the reverse of their file order.
  EXPECT_EQ(column(1)[4], "#6\n");
  EXPECT_EQ(column(1)[5], "#2\n");
  expect_settings_restored(coins);
  EXPECT_TRUE(std::filesystem::exists(path("DIDUVI.TMP")));
}

TEST_F(RecordSortTest, AlphaDescendingKeepsFileOrderOfEquals) {
  load_series(TEN_SERIES);
  EXPECT_EQ(sort(SORT_ALPHA_DESCENDING), SortResult::sorted);
  const Lines series = column(0);
  ASSERT_EQ(series.size(), 11u);
  EXPECT_EQ(series[0], "Peace Dollar\n");
  EXPECT_EQ(column(1)[1], "#1\n");  // the first Morgan Dollar of the file
  EXPECT_EQ(column(1)[2], "#9\n");
  EXPECT_EQ(series[9], "Barber Half\n");
  EXPECT_EQ(series[10], BLANK);
}

// A record of the file with an empty series sorts as the value 0, as text does.
TEST_F(RecordSortTest, NumericOrdersTakeEmptyAndTextSeriesAsZero) {
  load_series({"5", "-2", "x", "", "10", "5"});
  EXPECT_EQ(sort(SORT_NUMERIC_ASCENDING), SortResult::sorted);
  // Newest first among equals: the empty series (#4) before x (#3).
  EXPECT_EQ(column(0), (Lines{"-2\n", BLANK, "x\n", "5\n", "5\n", "10\n", BLANK}));
  EXPECT_EQ(column(1)[1], "#4\n");
  EXPECT_EQ(column(1)[3], "#6\n");
  EXPECT_EQ(sort(SORT_NUMERIC_DESCENDING), SortResult::sorted);
  EXPECT_EQ(column(0), (Lines{"10\n", "5\n", "5\n", "x\n", BLANK, "-2\n", BLANK}));
  EXPECT_EQ(column(1)[1], "#1\n");
  EXPECT_EQ(column(1)[4], "#4\n");
}

TEST_F(RecordSortTest, DIDUVITmpHoldsExactlyTheRecordsOfTheFile) {
  write_file("DIDUVI.TMP", "stale\r\n");
  load_series({"b", "a"});
  EXPECT_EQ(sort(SORT_ALPHA_ASCENDING), SortResult::sorted);
  EXPECT_EQ(read_file("DIDUVI.TMP"), read_file("COINS.TXT"));
}

TEST_F(RecordSortTest, SaveAfterASortWritesTheSortedRecordsAlone) {
  load_series({"b", "a"});
  const std::string file = read_file("COINS.TXT");
  EXPECT_EQ(sort(SORT_ALPHA_ASCENDING), SortResult::sorted);
  ASSERT_EQ(save_records(file_used()), SaveResult::saved);
  const size_t record = file.size() / 2;
  EXPECT_EQ(read_file("COINS.TXT"), file.substr(record) + file.substr(0, record));
}

TEST_F(RecordSortTest, DecliningToClearKeepsTheRecords) {
  load_series(TEN_SERIES);
  const std::vector<Lines> before = all_records();
  const std::string coins = session().current_path;
  EXPECT_EQ(sort(SORT_ALPHA_ASCENDING, /*proceed=*/false), SortResult::declined);
  EXPECT_EQ(all_records(), before);
  expect_settings_restored(coins);
}

TEST_F(RecordSortTest, UnwritableSortFileKeepsTheRecords) {
  load_series(TEN_SERIES);
  std::filesystem::create_directories(path("DIDUVI.TMP/inside"));
  const std::vector<Lines> before = all_records();
  const std::string coins = session().current_path;
  EXPECT_EQ(sort(SORT_ALPHA_ASCENDING), SortResult::write_error);
  EXPECT_EQ(all_records(), before);
  expect_settings_restored(coins);
}

// A Ctrl-Z in a line ends the file when it is read back: the records
// would come back cut short, so memory is not cleared.
TEST_F(RecordSortTest, SortFileThatCannotBeReadBackWholeKeepsTheRecords) {
  load_series(TEN_SERIES);
  record_store().records.set_line(3, 5, "ends \x1a here\n");
  const std::vector<Lines> before = all_records();
  const std::string coins = session().current_path;
  EXPECT_EQ(sort(SORT_ALPHA_ASCENDING), SortResult::read_error);
  EXPECT_EQ(all_records(), before);
  expect_settings_restored(coins);
}

TEST_F(RecordSortTest, NothingToSortSaysNoRecords) {
  EXPECT_EQ(sort_records(), SortResult::no_records);
  expect_settings_restored("");
  // An empty file loads as the program's blank record alone: nothing to sort.
  load_bytes("EMPTY.TXT", "");
  ASSERT_EQ(record_store().records.size(), 1);
  EXPECT_EQ(sort_records(), SortResult::no_records);
}

}  // namespace
}  // namespace tolvek::testing
