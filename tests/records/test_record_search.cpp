// Finding a text in the records' lines, for Find and Again.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "records/module_layout.h"
#include "records/record_list.h"
#include "records/record_search.h"
#include "records/records_fixture.h"

namespace tolvek::testing {
namespace {

struct SearchCase {
  const char* name;
  std::string pattern;
  // The search includes this record itself, so going on after a hit means passing the record after
  // it. A negative value starts at record 0.
  int32_t first;
  std::optional<FoundLine> expected;
};

// GoogleTest finds this function through the argument's namespace, so it must stay beside
// SearchCase. It makes a failing case print its name instead of the raw contents of the struct.
void PrintTo(const SearchCase& c, std::ostream* out) { *out << c.name; }

const SearchCase SEARCH_CASES[] = {
    {"FirstMatchFromTheHead", "ab", 0, FoundLine{1, 7}},
    {"AgainGoesOnAfter", "ab", 2, FoundLine{2, 5}},
    // A last record holding text is a coin, not the slot for a new one.
    {"LastRecordWithTextIsSearched", "ab", 3, FoundLine{3, 1}},
    {"OnlyTheLastRecordHoldsIt", "tail only", 0, FoundLine{3, 0}},
    {"EmptyPatternMatchesLineZero", "", 1, FoundLine{1, 0}},
    {"LineEndIsPartOfTheLine", "ab\n", 0, FoundLine{1, 7}},
    {"CaseMatters", "AB", 0, std::nullopt},
    {"NoMatchAcrossTwoLines", "Cent\n1909", 0, std::nullopt},
    {"MatchAfterAMatchAcrossLines", "x", 0, FoundLine{0, 2}},
    {"NegativeStartIsTheHead", "Cent", -5, FoundLine{0, 0}},
};

class Search : public RecordsTest, public ::testing::WithParamInterface<SearchCase> {
 protected:
  void SetUp() override {
    RecordsTest::SetUp();
    add_record({"Lincoln Cent\n", "1909\n", "Vx\n"});
    Lines second = record_of({"Morgan Dollar\n"});
    second[7] = "ab\n";
    add_record(second);
    Lines third = record_of({"Peace Dollar\n"});
    third[5] = "xab\n";
    add_record(third);
    add_record({"tail only\n", "ab\n"});
  }
};

TEST_P(Search, FindsTheFirstLineHoldingThePattern) {
  const std::optional<FoundLine> found = find_in_records(GetParam().pattern, GetParam().first);
  // This must end the test on a mismatch: below, `expected` is read on the strength of `found`
  // alone.
  ASSERT_EQ(found.has_value(), GetParam().expected.has_value());
  if (found) {
    EXPECT_EQ(found->record, GetParam().expected->record);
    EXPECT_EQ(found->line, GetParam().expected->line);
  }
}

INSTANTIATE_TEST_SUITE_P(RecordSearch, Search, ::testing::ValuesIn(SEARCH_CASES),
                         [](const auto& test) { return std::string(test.param.name); });

using RecordSearchTest = RecordsTest;

// A blank last record is the slot for a new one: even the empty pattern,
// which every other record holds, finds nothing there.
TEST_F(RecordSearchTest, BlankLastRecordIsNotSearched) {
  add_record({"Lincoln Cent\n"});
  add_record({});
  EXPECT_EQ(find_in_records("", 0)->record, 0);
  EXPECT_FALSE(find_in_records("", 1).has_value());
}

// A loaded collection large enough to be searched in slices, one a core:
// the first hit is the one nearest the head whichever slice holds it.
constexpr int32_t LARGE = 262'149;

struct LargeCase {
  const char* name;
  std::string pattern;
  int32_t first;
  std::optional<FoundLine> expected;
};

void PrintTo(const LargeCase& c, std::ostream* out) { *out << c.name; }

// "Peace marker" stands in records 100'000 and 250'000. A start at 0 must give the first, even if
// the slice holding the second finishes sooner; a start at 100'001, one past the first hit, must
// give the second.
const LargeCase LARGE_CASES[] = {
    {"NearestTheHeadOfTwoSlices", "Peace marker", 0, FoundLine{100'000, 5}},
    {"AgainFindsTheLaterSlice", "Peace marker", 100'001, FoundLine{250'000, 2}},
    {"OnlyNearTheEnd", "only here", 0, FoundLine{262'000, 17}},
    {"HitInTheFirstSlice", "mark\n", 0, FoundLine{10, 0}},
    {"AcrossTwoLinesIsNoHit", "mark\ner 1909", 0, std::nullopt},
    {"AcrossTwoRecordsIsNoHit", "only here\ncoin", 0, std::nullopt},
    {"NothingFound", "absent", 0, std::nullopt},
};

class LargeSearch : public RecordsTest, public ::testing::WithParamInterface<LargeCase> {
 protected:
  void SetUp() override {
    RecordsTest::SetUp();
    std::string file;
    for (int32_t r = 0; r < LARGE; ++r) {
      Lines lines(static_cast<size_t>(module_layout().field_count));
      lines[0] = "coin " + std::to_string(r);
      if (r == 10) lines[0] = "Lincoln mark", lines[1] = "er 1909";
      if (r == 100'000) lines[5] = "Peace marker";
      if (r == 250'000) lines[2] = "Peace marker";
      // With 18 lines to a record, the next line of the file is "coin 262001", so the pattern
      // "only here\ncoin" could match only across the boundary between two records.
      if (r == 262'000) lines[17] = "only here";
      for (const std::string& line : lines) file += line + "\r\n";
    }
    load_bytes("LARGE.TXT", file);
    // The file ends with a line end, so the load adds one blank record after the LARGE ones. A
    // failure here keeps the test body from running.
    ASSERT_EQ(record_store().records.size(), LARGE + 1);
  }
};

TEST_P(LargeSearch, FindsTheHitNearestTheHead) {
  const std::optional<FoundLine> found = find_in_records(GetParam().pattern, GetParam().first);
  ASSERT_EQ(found.has_value(), GetParam().expected.has_value());
  if (found) {
    EXPECT_EQ(found->record, GetParam().expected->record);
    EXPECT_EQ(found->line, GetParam().expected->line);
  }
}

INSTANTIATE_TEST_SUITE_P(RecordSearch, LargeSearch, ::testing::ValuesIn(LARGE_CASES),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace tolvek::testing
