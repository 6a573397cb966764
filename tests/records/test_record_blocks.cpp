// The records in blocks, against a plain vector doing the same: inserting
// and taking away anywhere, across block boundaries, splits and merges,
// cutting the end, and running out of memory.
#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "records/allocation_failure.h"
#include "records/block_room.h"
#include "records/record_blocks.h"

namespace tolvek::testing {
namespace {

constexpr size_t BLOCK = RecordBlocks::BLOCK;

RecordText tagged(int tag) {
  const std::string line = std::to_string(tag) + "\n";
  const std::string_view view = line;
  return RecordText(&view, 1);
}

int tag_of(const RecordText& record) { return std::stoi(std::string(record.line(0))); }

// Every position reads its tag, and the runs from each block's start tile
// the whole sequence in order.
void expect_same(const RecordBlocks& blocks, const std::vector<int>& model, const std::string& step) {
  ASSERT_EQ(blocks.size(), model.size()) << step;
  for (size_t i = 0; i < model.size(); ++i) ASSERT_EQ(tag_of(blocks[i]), model[i]) << step << " at " << i;
  for (size_t i = 0; i < model.size();) {
    const auto run = blocks.run_from(i);
    ASSERT_FALSE(run.empty()) << step << " at " << i;
    for (const RecordText& record : run) ASSERT_EQ(tag_of(record), model[i++]) << step;
  }
}

struct EditCase {
  const char* name;
  size_t start;          // records appended first
  int insert_percent;    // of the edits that insert rather than erase
  int near_head_percent; // of the edits within the first few records
  bool loaded = false;   // the first records appended in one run, as a load does
};

void PrintTo(const EditCase& c, std::ostream* out) { *out << c.name; }

const EditCase EDIT_CASES[] = {
    {"GrowFromEmpty", 0, 90, 0},
    {"InsertsSplitFullBlocks", 3 * BLOCK, 100, 0},
    {"InsertsAtTheHeadSplitTheFirstBlock", 2 * BLOCK, 100, 100},
    {"ErasesMergeSmallBlocks", 3 * BLOCK + 17, 10, 0},
    {"ErasesAtTheHead", 2 * BLOCK, 5, 100},
    {"Mixed", 5 * BLOCK / 2, 50, 30},
    {"EmptiedAndRefilled", BLOCK / 2, 30, 50},
    {"ASmallLoadGrowsPastABlock", 3, 90, 20, true},
    {"ASmallLoadEmptiedAndRefilled", 40, 30, 50, true},
    {"ALoadOfAlmostABlock", BLOCK - 1, 60, 10, true},
};

class BlockEdits : public ::testing::TestWithParam<EditCase> {};

TEST_P(BlockEdits, ReadLikeAVectorAfterEachEdit) {
  const EditCase& c = GetParam();
  RecordBlocks blocks;
  std::vector<int> model;
  int next = 0;
  std::vector<RecordText> loaded;
  for (size_t i = 0; i < c.start; ++i) {
    if (c.loaded) {
      loaded.push_back(tagged(next));
    } else {
      blocks.push_back(tagged(next));
    }
    model.push_back(next++);
  }
  if (c.loaded) blocks.append(loaded);
  expect_same(blocks, model, "appended");
  std::mt19937 random(7);
  const auto percent = [&] { return static_cast<int>(random() % 100); };
  for (int edit = 0; edit < 6000; ++edit) {
    const bool insert = model.empty() || percent() < c.insert_percent;
    const size_t bound = model.size() + (insert ? 1 : 0);
    const size_t at = percent() < c.near_head_percent ? random() % std::min<size_t>(bound, 3) : random() % bound;
    if (insert) {
      blocks.insert(at, tagged(next));
      model.insert(model.begin() + static_cast<ptrdiff_t>(at), next++);
    } else {
      blocks.erase(at);
      model.erase(model.begin() + static_cast<ptrdiff_t>(at));
    }
    if (edit % 500 == 0 || model.size() < 3) expect_same(blocks, model, "edit " + std::to_string(edit));
  }
  expect_same(blocks, model, "after the edits");
}

INSTANTIATE_TEST_SUITE_P(RecordBlocks, BlockEdits, ::testing::ValuesIn(EDIT_CASES),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(RecordBlocks, TruncateKeepsTheFirstRecords) {
  for (const size_t kept : {size_t{0}, size_t{1}, BLOCK - 1, BLOCK, BLOCK + 1, 2 * BLOCK + 5, 3 * BLOCK}) {
    RecordBlocks blocks;
    std::vector<int> model;
    for (int i = 0; i < static_cast<int>(3 * BLOCK); ++i) {
      blocks.push_back(tagged(i));
      model.push_back(i);
    }
    blocks.truncate(kept);
    model.resize(kept);
    expect_same(blocks, model, "kept " + std::to_string(kept));
    blocks.push_back(tagged(-1));
    model.push_back(-1);
    expect_same(blocks, model, "appended after keeping " + std::to_string(kept));
  }
}

// Runs of records appended at once, from lists that end in a block with
// room, a full block, or nothing: the same as appending one by one.
// Runs added at the end by moving them in, or by filling in place the
// records that extend() makes.
TEST(RecordBlocks, AppendedRunsReadInOrder) {
  const size_t SIZES[][2] = {{0, 0}, {0, 1}, {0, BLOCK}, {0, 3 * BLOCK + 7}, {5, BLOCK - 5}, {5, BLOCK},
                             {BLOCK, 1}, {BLOCK - 1, 2 * BLOCK}, {2 * BLOCK + 3, BLOCK / 2}};
  for (const bool in_place : {false, true})
  for (const auto& [before, run] : SIZES) {
    RecordBlocks blocks;
    std::vector<int> model;
    for (int i = 0; i < static_cast<int>(before); ++i) {
      blocks.push_back(tagged(i));
      model.push_back(i);
    }
    std::vector<RecordText> records;
    for (int i = 0; i < static_cast<int>(run); ++i) {
      records.push_back(tagged(-i));
      model.push_back(-i);
    }
    if (in_place) {
      auto next = records.begin();
      for (const std::span<RecordText> made : blocks.extend(run)) {
        for (RecordText& record : made) {
          EXPECT_EQ(record.line_count(), 0);
          record = std::move(*next++);
        }
      }
      EXPECT_TRUE(next == records.end());
    } else {
      blocks.append(records);
    }
    const std::string step = std::to_string(before) + " then " + std::to_string(run) + (in_place ? " in place" : "");
    expect_same(blocks, model, step);
    blocks.insert(0, tagged(7));
    model.insert(model.begin(), 7);
    expect_same(blocks, model, step + " and one at the head");
  }
}

TEST(RecordBlocks, AppendWithoutMemoryLeavesBothAsTheyWere) {
  RecordBlocks blocks;
  std::vector<int> model;
  for (int i = 0; i < static_cast<int>(BLOCK) - 3; ++i) {
    blocks.push_back(tagged(i));
    model.push_back(i);
  }
  std::vector<RecordText> records;
  for (int i = 0; i < static_cast<int>(2 * BLOCK); ++i) records.push_back(tagged(-i));
  bool failed_once = false;
  for (long n = 0; n < 8; ++n) {
    {
      const FailingAllocation failure(n);
      try {
        blocks.append(records);
      } catch (const std::bad_alloc&) {
      }
      if (!failure.happened()) break;
    }
    failed_once = true;
    expect_same(blocks, model, "allocation " + std::to_string(n));
    EXPECT_EQ(tag_of(records.back()), -static_cast<int>(2 * BLOCK - 1)) << "allocation " << n;
  }
  EXPECT_TRUE(failed_once);
}

// Fails each allocation of `change` in turn, given `count` new records
// made ahead of it: each failure throws and leaves the records as `model`.
void expect_failures_keep(const RecordBlocks& blocks, const std::vector<int>& model, const std::string& label,
                          size_t count, const std::function<void(std::vector<RecordText>&)>& change) {
  bool failed_once = false;
  for (long n = 0; n < 8; ++n) {
    std::vector<RecordText> added;
    for (size_t i = 0; i < count; ++i) added.push_back(tagged(-1));
    bool thrown = false;
    {
      const FailingAllocation failure(n);
      try {
        change(added);
      } catch (const std::bad_alloc&) {
        thrown = true;
      }
      if (!failure.happened()) break;
    }
    failed_once = true;
    EXPECT_TRUE(thrown) << label << ", allocation " << n;
    expect_same(blocks, model, label + ", allocation " + std::to_string(n));
  }
  EXPECT_TRUE(failed_once) << label;
}

// Each allocation of an extend() failed in turn: it throws and leaves the
// records as they were, or (a helper thread not made) it does the work on
// fewer threads.
TEST(RecordBlocks, ExtendWithoutMemoryLeavesTheRecordsAsTheyWere) {
  for (const size_t before : {size_t{0}, BLOCK - 3, BLOCK}) {
    int thrown = 0;
    for (long n = 0; n < 16; ++n) {
      RecordBlocks blocks;
      std::vector<int> model;
      for (int i = 0; i < static_cast<int>(before); ++i) {
        blocks.push_back(tagged(i));
        model.push_back(i);
      }
      const std::string step = std::to_string(before) + " before, allocation " + std::to_string(n);
      const FailingAllocation failure(n);
      try {
        blocks.extend(2 * BLOCK);
        EXPECT_EQ(blocks.size(), before + 2 * BLOCK) << step;
      } catch (const std::bad_alloc&) {
        ++thrown;
        expect_same(blocks, model, step);
      }
      if (!failure.happened()) break;
    }
    EXPECT_GT(thrown, 0) << before;
  }
}

TEST(RecordBlocks, ReservedRoomAppendsWithoutAllocating) {
  RecordBlocks blocks;
  blocks.push_back(tagged(0));
  blocks.reserve(2 * BLOCK + 3);
  std::vector<RecordText> made;
  for (int i = 1; i < static_cast<int>(2 * BLOCK + 3); ++i) made.push_back(tagged(i));
  const FailingAllocation failure(0);
  for (RecordText& record : made) blocks.push_back(std::move(record));
  EXPECT_FALSE(failure.happened());
  EXPECT_EQ(tag_of(blocks[2 * BLOCK + 2]), static_cast<int>(2 * BLOCK + 2));
}

// Each allocation of an insertion into a full block (which splits it) and
// past the end of a full block, failed in turn: the insertion throws and
// the records stay as they were.
TEST(RecordBlocks, MemoryFullLeavesTheRecordsAsTheyWere) {
  for (const size_t at : {size_t{0}, BLOCK / 2, BLOCK}) {
    RecordBlocks blocks;
    std::vector<int> model;
    for (int i = 0; i < static_cast<int>(BLOCK); ++i) {
      blocks.push_back(tagged(i));
      model.push_back(i);
    }
    expect_failures_keep(blocks, model, "at " + std::to_string(at), 1,
                         [&](std::vector<RecordText>& added) { blocks.insert(at, std::move(added[0])); });
  }
}

// Room reserved for a whole file's blocks: the blocks made in it are
// edited, split, merged and taken away like any others, and once the
// list is cleared the same holds for room reserved again.
TEST(RecordBlocks, BlocksInReservedRoomEditLikeOthers) {
  RecordBlocks blocks;
  std::vector<int> model;
  std::mt19937 random(5);
  for (int round = 0; round < 2; ++round) {
    blocks.reserve(20 * BLOCK);
    for (int i = 0; i < static_cast<int>(20 * BLOCK); ++i) {
      blocks.push_back(tagged(i));
      model.push_back(i);
    }
    // Past the room reserved, and edits that split and merge blocks.
    for (int i = 0; i < static_cast<int>(BLOCK); ++i) {
      const size_t at = random() % (model.size() + 1);
      blocks.insert(at, tagged(-i));
      model.insert(model.begin() + static_cast<ptrdiff_t>(at), -i);
    }
    for (int i = 0; i < static_cast<int>(3 * BLOCK); ++i) {
      const size_t at = random() % model.size();
      blocks.erase(at);
      model.erase(model.begin() + static_cast<ptrdiff_t>(at));
    }
    expect_same(blocks, model, "round " + std::to_string(round));
    blocks.clear();
    model.clear();
  }
}

// The room hands out its blocks in order and takes back only its own; once
// all are back it goes back to the system.
TEST(BlockRoom, HandsOutItsBlocksAndGoesBackWhenAllAre) {
  constexpr size_t BYTES = 4096;
  BlockRoom room(BYTES);
  EXPECT_EQ(room.take(BYTES), nullptr);
  room.make_room(3, 2);
  EXPECT_EQ(room.take(BYTES / 2), nullptr);
  char* const first = static_cast<char*>(room.take(BYTES));
  char* const second = static_cast<char*>(room.take(BYTES));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(second, first + BYTES);
  std::memset(first, 'x', BYTES);
  std::memset(second, 'y', BYTES);
  void* const third = room.take(BYTES);
  EXPECT_NE(third, nullptr);
  EXPECT_EQ(room.take(BYTES), nullptr);

  int elsewhere = 0;
  EXPECT_FALSE(room.give_back(&elsewhere));
  EXPECT_TRUE(room.give_back(second));
  EXPECT_EQ(room.take(BYTES), second);
  EXPECT_EQ(first[BYTES - 1], 'x');
  EXPECT_TRUE(room.give_back(first));
  EXPECT_TRUE(room.give_back(second));
  EXPECT_TRUE(room.give_back(third));
  // Unmapped: the pages are no longer there to be looked at.
  unsigned char resident = 0;
  EXPECT_NE(::mincore(first, BYTES, &resident), 0);
  EXPECT_EQ(room.take(BYTES), nullptr);
}

// A list loaded at less than a block holds a block of its size; each
// allocation of an insertion past its room, and of a run appended past it,
// failed in turn: the records stay as they were.
TEST(RecordBlocks, ASmallListOutOfMemoryKeepsItsRecords) {
  for (const size_t at : {size_t{0}, size_t{2}, size_t{3}}) {
    for (const size_t run : {size_t{1}, BLOCK}) {
      RecordBlocks blocks;
      std::vector<int> model;
      std::vector<RecordText> loaded;
      for (int i = 0; i < 3; ++i) {
        loaded.push_back(tagged(i));
        model.push_back(i);
      }
      blocks.append(loaded);
      expect_failures_keep(blocks, model, "at " + std::to_string(at) + ", " + std::to_string(run), run,
                           [&](std::vector<RecordText>& added) {
                             if (run == 1) {
                               blocks.insert(at, std::move(added[0]));
                             } else {
                               blocks.append(added);
                             }
                           });
    }
  }
}

}  // namespace
}  // namespace tolvek::testing
