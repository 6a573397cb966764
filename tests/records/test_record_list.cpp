// The record list: where insert_record places a record in each sort mode,
// walking, counting, unlinking, clearing, and running out of memory.
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include "records/allocation_failure.h"
#include "records/record_file.h"
#include "records/record_list.h"
#include "records/records_fixture.h"

namespace tolvek::testing {
namespace {

struct PlacementCase {
  const char* name;
  int16_t mode;
  std::vector<std::string> keys;  // series lines, in the order inserted
  std::vector<int> expected;      // the order of insertion read from the head
};

void PrintTo(const PlacementCase& c, std::ostream* out) { *out << c.name; }

const PlacementCase PLACEMENT_CASES[] = {
    {"AppendKeepsTheOrder", SORT_APPEND, {"b", "a", "c"}, {0, 1, 2}},
    {"NumericAscending", SORT_NUMERIC_ASCENDING, {"10", "9", "x", "-3"}, {3, 2, 1, 0}},
    {"NumericEqualValuesNewestFirst", SORT_NUMERIC_ASCENDING, {"7", " 007", "7 coins", "\t+7"}, {3, 2, 1, 0}},
    {"NumericDescending", SORT_NUMERIC_DESCENDING, {"5", "7", "5", "x"}, {1, 2, 0, 3}},
    {"NumericBeyond32BitsSaturates", SORT_NUMERIC_ASCENDING,
     {"99999999999", "2147483647", "-2147483648", "-99999999999"}, {3, 2, 1, 0}},
    {"AlphaAscendingEqualKeysNewestFirst", SORT_ALPHA_ASCENDING, {"b", "a", "b"}, {1, 2, 0}},
    {"AlphaDescendingEqualKeysOldestFirst", SORT_ALPHA_DESCENDING, {"b", "a", "b"}, {0, 2, 1}},
    {"AlphaPrefixIsSmaller", SORT_ALPHA_ASCENDING, {"Morgan Dollar", "Morgan", "Morgan Dollar 1921"}, {1, 0, 2}},
    {"AlphaBytesCompareUnsigned", SORT_ALPHA_ASCENDING, {"\x82tude", "zebra"}, {1, 0}},
    {"AlphaLongCommonPrefix", SORT_ALPHA_ASCENDING,
     {"Walking Liberty Half Dollar B", "Walking Liberty Half Dollar A", "Walking Liberty Half Dollar B"},
     {1, 2, 0}},
    {"AlphaDescendingLongCommonPrefix", SORT_ALPHA_DESCENDING,
     {"Walking Liberty Half Dollar B", "Walking Liberty Half Dollar A", "Walking Liberty Half Dollar B",
      "Walking Liberty Half Dollar"},
     {0, 2, 1, 3}},
    {"OtherModesPutEachAtTheHead", 7, {"a", "b", "c"}, {2, 1, 0}},
};

Lines keyed_record(const std::string& key, int tag) {
  return record_of({key + "\n", std::to_string(tag) + "\n"});
}

std::vector<int> tags() {
  std::vector<int> order;
  for (const std::string& tag : column(1)) order.push_back(std::stoi(tag));
  return order;
}

class Placement : public RecordsTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(Placement, InsertRecordWalksToThePlace) {
  record_store().sort_mode = GetParam().mode;
  for (size_t i = 0; i < GetParam().keys.size(); ++i) {
    const Lines lines = keyed_record(GetParam().keys[i], static_cast<int>(i));
    insert_record(lines.data(), static_cast<int32_t>(i + 1));
  }
  EXPECT_EQ(tags(), GetParam().expected);
}

// Loading into an empty list places the records all at once; the order
// must be the one insertion gives.
TEST_P(Placement, SortedLoadGivesTheSameOrder) {
  std::string file;
  for (size_t i = 0; i < GetParam().keys.size(); ++i) {
    for (const std::string& line : keyed_record(GetParam().keys[i], static_cast<int>(i))) {
      file += line.substr(0, line.size() - 1) + "\r\n";
    }
  }
  file.resize(file.size() - 2);  // no line end at the end: no extra blank record
  record_store().sort_mode = GetParam().mode;
  load_bytes("COINS.TXT", file);
  EXPECT_EQ(tags(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(RecordList, Placement, ::testing::ValuesIn(PLACEMENT_CASES),
                         [](const auto& test) { return std::string(test.param.name); });

class RecordListTest : public RecordsTest {
 protected:
  // Records whose series are "1" to "n".
  static void add_numbered(int n) {
    for (int i = 1; i <= n; ++i) add_record({std::to_string(i) + "\n"});
  }
};

TEST_F(RecordListTest, FirstRecordIsHeadAndTail) {
  add_record({"Lincoln Cent\n"});
  EXPECT_EQ(record_store().records.size(), 1);
  EXPECT_EQ(walk_records(0, 1), 0);
  EXPECT_EQ(record_store().records.line(0, 0), "Lincoln Cent\n");
}

TEST_F(RecordListTest, WalkStopsAtTheTail) {
  add_numbered(6);
  const struct {
    int32_t from, count, expected;
  } walks[] = {{4, 5, 5}, {1, 2, 3}, {2, 0, 2}, {2, -3, 2}, {0, INT32_MAX, 5}, {5, 1, 5}};
  for (const auto& walk : walks) {
    EXPECT_EQ(walk_records(walk.from, walk.count), walk.expected) << walk.from << " + " << walk.count;
  }
}

TEST_F(RecordListTest, EmptyListCountsAsOne) {
  EXPECT_EQ(count_records(), 1);
  add_numbered(1);
  EXPECT_EQ(count_records(), 1);
  add_numbered(2);
  EXPECT_EQ(count_records(), 3);
}

TEST_F(RecordListTest, UnlinkFixesHeadTailAndNeighbours) {
  add_numbered(4);
  unlink_record(3);  // the tail: its predecessor becomes the tail
  EXPECT_EQ(column(0), (Lines{"1\n", "2\n", "3\n"}));
  unlink_record(0);
  EXPECT_EQ(column(0), (Lines{"2\n", "3\n"}));
  unlink_record(1);
  unlink_record(0);
  EXPECT_TRUE(record_store().records.empty());
  unlink_record(0);  // nothing left to unlink
  EXPECT_TRUE(record_store().records.empty());
}

TEST_F(RecordListTest, LinesAreZeroTerminatedTextsOf81Characters) {
  add_numbered(1);
  record_store().records.set_line(0, 3, std::string(100, 'g'));
  record_store().records.set_line(0, 4, std::string("MS-65\0junk", 10));
  EXPECT_EQ(record_store().records.line(0, 3), std::string(81, 'g'));
  EXPECT_EQ(record_store().records.line(0, 4), "MS-65");
  EXPECT_EQ(record_store().records.line(0, 0), "1\n");
  EXPECT_EQ(record_store().records.line(0, 24), "\n");  // not held: reads as blank
}

// The blank records the program made at the end are left out of a save
// while they stay blank and at the end.
TEST_F(RecordListTest, SavedCountLeavesOutTheProgramsBlankRecordsAtTheEnd) {
  RecordList& list = record_store().records;
  add_numbered(1);
  insert_blank_record();
  insert_blank_record();
  EXPECT_EQ(list.saved_count(18), 1);
  EXPECT_FALSE(no_records_to_save());
  list.set_line(2, 4, "typed\n");
  EXPECT_EQ(list.saved_count(18), 3);  // the blank one before it is no longer at the end
  list.set_line(2, 4, "\n");
  EXPECT_EQ(list.saved_count(18), 1);
  unlink_record(1);
  EXPECT_EQ(list.saved_count(18), 1);
  add_record({});  // a blank record the user made (a copy): it is saved
  EXPECT_EQ(list.saved_count(18), 3);
  list.clear();
  insert_blank_record();
  EXPECT_TRUE(no_records_to_save());
}

TEST_F(RecordListTest, ClearAsksOnlyWhenThereAreRecords) {
  // With no key to answer, a confirmation screen would end the key script.
  EXPECT_TRUE(clear_records());
  add_numbered(3);
  answer_confirmation(true);
  EXPECT_TRUE(clear_records());
  EXPECT_TRUE(record_store().records.empty());
}

TEST_F(RecordListTest, DecliningToClearKeepsTheRecords) {
  add_numbered(3);
  answer_confirmation(false);
  EXPECT_FALSE(clear_records());
  EXPECT_EQ(column(0), (Lines{"1\n", "2\n", "3\n"}));
}

// Every allocation an insertion makes, failed in turn: "Memory full" and
// the list exactly as it was, or the record added.
TEST_F(RecordListTest, MemoryFullLeavesTheListAsItWas) {
  add_numbered(4);
  for (const int16_t mode : {SORT_APPEND, SORT_ALPHA_ASCENDING}) {
    record_store().sort_mode = mode;
    bool failed_once = false;
    for (long n = 0; n < 8; ++n) {
      const std::vector<Lines> before = all_records();
      const Lines added = record_of({"0\n", "added\n"});
      bool full = false;
      {
        const FailingAllocation failure(n);
        full = ran_out_of_memory([&] { insert_record(added.data(), 99); });
        if (!failure.happened()) break;
      }
      failed_once = true;
      EXPECT_TRUE(full) << "allocation " << n;
      EXPECT_EQ(all_records(), before) << "allocation " << n;
    }
    EXPECT_TRUE(failed_once);
  }
}

TEST_F(RecordListTest, EditWithoutMemoryKeepsTheLine) {
  add_numbered(1);
  bool full = false;
  {
    const FailingAllocation failure(0);
    full = ran_out_of_memory([] { record_store().records.set_line(0, 0, "Peace Dollar\n"); });
  }
  EXPECT_TRUE(full);
  EXPECT_EQ(record_store().records.line(0, 0), "1\n");
}

}  // namespace
}  // namespace tolvek::testing
