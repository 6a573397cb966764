// The in-memory sort, Find over the arena and the save, each against the
// plain way on random collections: blank records, equal keys, long lines,
// numbers with signs and blanks, edited records.
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "records/record_file.h"
#include "records/record_list.h"
#include "records/record_search.h"
#include "records/record_sort.h"
#include "records/records_fixture.h"

namespace tolvek::testing {
namespace {

const char* const KEYS[] = {"",      " -12 x", "+5",     "42",          "Morgan", "morgan",
                            "Morg",  "   ",    "\t3",    "-2147483649", "7",      "42 Cent",
                            "Peace", "Peace Dollar, long enough to go past eight bytes",
                            "Peace Dollar, long enough to go past eight bytes too"};

struct Collection {
  std::string bytes;
  std::vector<std::string> lines;  // as they are on disk, without line ends
};

Collection random_collection(std::mt19937& random, bool well_formed) {
  Collection made;
  const int records = 1 + static_cast<int>(random() % 40);
  for (int r = 0; r < records; ++r) {
    const bool blank = random() % 6 == 0;
    for (int k = 0; k < 18; ++k) {
      std::string line;
      if (!blank && k == 0) line = KEYS[random() % std::size(KEYS)];
      if (!blank && k > 0 && random() % 3 == 0) line = "n" + std::to_string(random() % 50) + "ab";
      if (!well_formed && random() % 40 == 0) line = std::string(70 + random() % 300, 'L');
      made.lines.push_back(line);
      made.bytes += line + "\r\n";
    }
  }
  return made;
}

class MemorySortTest : public RecordsTest {
 protected:
  // Loads the collection and edits a few records: some with lines that a
  // reload gives back unchanged, some with lines it would not.
  void load_and_edit(const Collection& collection, std::mt19937& random) {
    record_store().records.clear();
    record_store().sort_mode = SORT_APPEND;
    load_bytes("COINS.TXT", collection.bytes);
    const int32_t size = record_store().records.size();
    for (int edits = static_cast<int>(random() % 4); edits > 0; --edits) {
      const auto r = static_cast<int32_t>(random() % static_cast<uint32_t>(size));
      const int k = static_cast<int>(random() % 3);
      const std::string text = random() % 4 == 0 ? "no line end" : std::string(KEYS[random() % 6]) + "\n";
      record_store().records.set_line(r, k, text);
    }
  }

  // The records in memory written to REFERENCE.TMP, and what a reload of
  // it in `mode` gives.
  std::vector<Lines> reference_reload(int16_t mode) {
    EXPECT_EQ(save_scratch_records(path("REFERENCE.TMP")), SaveResult::saved);
    record_store().records.clear();
    record_store().sort_mode = mode;
    load_records(path("REFERENCE.TMP"));
    record_store().sort_mode = SORT_APPEND;
    return all_records();
  }

  // Sorts the collection in `bytes`, loaded and then changed by edit(), in
  // each mode, and expects the records and DIDUVI.TMP of a reload in that
  // mode of the records written out.
  template <class Edit>
  void expect_the_ordered_reload(const std::string& bytes, const Edit& edit,
                                 std::initializer_list<int16_t> modes) {
    for (const int16_t mode : modes) {
      record_store().records.clear();
      record_store().sort_mode = SORT_APPEND;
      load_bytes("COINS.TXT", bytes);
      edit();
      const std::vector<Lines> reloaded = reference_reload(mode);

      record_store().records.clear();
      load_bytes("COINS.TXT", bytes);
      edit();
      answer_confirmation(true);
      ASSERT_EQ(sort_records_by(mode), SortResult::sorted);
      EXPECT_EQ(read_file("DIDUVI.TMP"), read_file("REFERENCE.TMP")) << "mode " << mode;
      ASSERT_EQ(all_records(), reloaded) << "mode " << mode;
    }
  }
};

// 40,000 records of 18 lines, line 1 the record's number; next_key() gives
// line 0 of each in turn, or nothing for a blank record.
template <class NextKey>
std::string large_collection(const NextKey& next_key) {
  std::string bytes;
  for (int r = 0; r < 40000; ++r) {
    const std::optional<std::string> key = next_key();
    for (int k = 0; k < 18; ++k) {
      std::string line;
      if (key && k == 0) line = *key;
      if (key && k == 1) line = std::to_string(r);
      bytes += line + "\r\n";
    }
  }
  return bytes;
}

TEST_F(MemorySortTest, GivesTheRecordsOfTheOrderedReload) {
  std::mt19937 random(17);
  for (int round = 0; round < 60; ++round) {
    const Collection collection = random_collection(random, round % 2 == 0);
    const std::mt19937 edits = random;
    for (const int16_t mode : {SORT_NUMERIC_ASCENDING, SORT_NUMERIC_DESCENDING, SORT_ALPHA_ASCENDING,
                               SORT_ALPHA_DESCENDING}) {
      std::mt19937 edit_random = edits;
      load_and_edit(collection, edit_random);
      const std::vector<Lines> reloaded = reference_reload(mode);
      const int32_t reloaded_saved = record_store().records.saved_count(18);

      edit_random = edits;
      load_and_edit(collection, edit_random);
      answer_confirmation(true);
      ASSERT_EQ(sort_records_by(mode), SortResult::sorted);
      ASSERT_EQ(all_records(), reloaded) << "round " << round << ", mode " << mode;
      EXPECT_EQ(record_store().records.saved_count(18), reloaded_saved) << "round " << round;
    }
  }
}

// Enough records that several cores order them in buckets and DIDUVI.TMP
// goes out in several stretches: keys that share long prefixes, that end
// at and just past eight and sixteen bytes, that differ only in a high
// byte, numbers with signs, blank records; a few records edited.
TEST_F(MemorySortTest, ALargeCollectionGivesTheRecordsAndTheFileOfTheOrderedReload) {
  const std::string prefix = "Peace Dollar, long enough to go past eight bytes";
  const std::string keys[] = {"",          prefix,       prefix + " too", prefix + "!",   "Peace Do",
                              "Peace Dol", "Peace Dollar, 16", "Peace Dollar, 1", "\xE9t\xE9", "\x7Ft",
                              "-17",       "+17 Cent",   "  4000000000",    "PE",           "P",
                              "Peace D"};
  std::mt19937 random(23);
  const std::string bytes = large_collection([&]() -> std::optional<std::string> {
    const bool blank = random() % 9 == 0;
    if (blank) return std::nullopt;
    return keys[random() % std::size(keys)] + (random() % 2 ? "" : std::to_string(random() % 30));
  });
  expect_the_ordered_reload(
      bytes,
      [] {
        for (const int32_t r : {3, 20000, 39998}) record_store().records.set_line(r, 0, "Peace Dollar, edited\n");
      },
      {SORT_NUMERIC_ASCENDING, SORT_NUMERIC_DESCENDING, SORT_ALPHA_ASCENDING, SORT_ALPHA_DESCENDING});
}

// Keys that nearly all, or all, start with the same eleven bytes and then
// differ only in a few digits and an ending, so that a split by their
// first bytes, or by eight bytes from where they part, gives a few large
// groups; equal keys many times over, keys that are the start of others,
// and records edited to keys that share the start or do not.
TEST_F(MemorySortTest, KeysThatShareALongStartGiveTheRecordsAndTheFileOfTheOrderedReload) {
  const std::string start = "Series 0000";
  const std::string endings[] = {"", " Coin", " Coin, proof", "0", "5 Coin, and a long ending past sixteen"};
  struct Case {
    const char* name;
    int others_in;  // one record in so many holds `other`; 0 for none
    std::optional<std::string> other;  // none for a blank record
    const char* edited;
  };
  const Case cases[] = {
      {"every key shares the start", 0, std::nullopt, "Series 00001 Coin, edited\n"},
      {"a few share its first seven bytes", 400, "Series 1", "Series 00001 Coin, edited\n"},
      {"a few records are blank", 400, std::nullopt, "Peace Dollar\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::mt19937 random(31);
    const std::string bytes = large_collection([&]() -> std::optional<std::string> {
      if (c.others_in > 0 && random() % static_cast<uint32_t>(c.others_in) == 0) return c.other;
      return start + std::to_string(random() % 300) + endings[random() % std::size(endings)];
    });
    const std::string edited = c.edited;
    expect_the_ordered_reload(
        bytes,
        [&edited] {
          for (const int32_t r : {7, 19999, 39990}) record_store().records.set_line(r, 0, edited);
        },
        {SORT_ALPHA_ASCENDING, SORT_ALPHA_DESCENDING});
  }
}

// The first record and line from `first` on that holds pattern, line by line.
std::optional<FoundLine> plain_search(std::string_view pattern, int32_t first) {
  const RecordList& list = record_store().records;
  const int32_t end = list.size() - (list.tail_is_slot(18) ? 1 : 0);
  for (int32_t r = std::max(first, int32_t{0}); r < end; ++r) {
    for (int k = 0; k < std::min(18, list.record(r).line_count()); ++k) {
      if (list.line_view(r, k).find(pattern) != std::string_view::npos) return FoundLine{r, k};
    }
  }
  return std::nullopt;
}

TEST_F(MemorySortTest, FindGivesTheRecordAndLineOfAPlainSearch) {
  std::mt19937 random(9);
  const std::string patterns[] = {"ab", "ab\n", "b\nn", "Morgan", "Dollar, long", "\n\n", "x\n", "", "zz"};
  for (int round = 0; round < 40; ++round) {
    const Collection collection = random_collection(random, round % 2 == 0);
    load_and_edit(collection, random);
    if (round % 3 == 0) {
      answer_confirmation(true);
      ASSERT_EQ(sort_records_by(SORT_ALPHA_ASCENDING), SortResult::sorted);
    }
    for (const std::string& pattern : patterns) {
      for (int32_t first = 0; first < record_store().records.size(); first += 7) {
        const auto found = find_in_records(pattern, first);
        const auto expected = plain_search(pattern, first);
        ASSERT_EQ(found.has_value(), expected.has_value()) << "round " << round << ", " << pattern;
        if (found) {
          EXPECT_EQ(found->record, expected->record) << "round " << round << ", " << pattern;
          EXPECT_EQ(found->line, expected->line) << "round " << round << ", " << pattern;
        }
      }
    }
  }
}

TEST_F(MemorySortTest, LoadEditSaveChangesOnlyTheLineEdited) {
  std::mt19937 random(5);
  for (int round = 0; round < 40; ++round) {
    Collection collection = random_collection(random, true);
    record_store().records.clear();
    load_bytes("COINS.TXT", collection.bytes);
    const auto line = static_cast<size_t>(random() % collection.lines.size());
    record_store().records.set_line(static_cast<int32_t>(line / 18), static_cast<int>(line % 18), "edited\n");
    collection.lines[line] = "edited";
    ASSERT_EQ(save_records(path("COINS.TXT")), SaveResult::saved);
    std::string expected;
    for (const std::string& text : collection.lines) expected += text + "\r\n";
    ASSERT_EQ(read_file("COINS.TXT"), expected) << "round " << round;
  }
}

}  // namespace
}  // namespace tolvek::testing
