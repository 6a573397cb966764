// The records built from short lines, a line at a time and a 64-byte block
// at a time, against the loader's rule for one read, where the blocks'
// edges fall on what a block at a time could get wrong.
#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "records/line_read.h"
#include "records/short_lines.h"
#include "records/text_arena.h"

namespace tolvek::testing {
namespace {

constexpr size_t WIDTH = 80;
// What the window holds past the parts: a read's worth, and more.
constexpr size_t AFTER = READ_MAX + 64;

std::string letters(size_t count) { return std::string(count, 'k'); }

struct ShortCase {
  const char* name;
  std::string bytes;  // from the first skipped line; what follows the records is in it
  size_t skip;
  int field_count;
  size_t records;
};

const ShortCase SHORT_CASES[] = {
    {"PairSplitByTheBlockEdge", letters(63) + "\r\n" + "ab\r\n" + "c\n", 0, 1, 3},
    {"LoneCarriageReturnAtTheBlockEdge", letters(63) + "\rb\n" + "c\r\n", 0, 2, 1},
    {"LoneCarriageReturnsInLines", "a\rb\n\r\r\n\rx\r\r\n\r\n", 0, 2, 2},
    {"LineFeedsOnly", "one\ntwo\nthree\nfour\n", 0, 2, 2},
    {"EmptyLines", "\n\r\n\n\r\n\r\n\n", 0, 3, 2},
    {"RecordEndsOnTheBlocksLastByte", letters(30) + "\r\n" + letters(30) + "\r\n" + "x\r\n", 0, 2, 1},
    {"RecordEndsOnTheNextBlocksFirstByte", letters(31) + "\r\n" + letters(30) + "\r\n" + "x\r\n", 0, 2, 1},
    {"RecordEndsOnACarriageReturnBeforeTheEdge", letters(61) + "\r\n" + "\r\n" + "y\n", 0, 2, 1},
    {"ManyRecordsInABlock", "a\r\nb\nc\r\nd\ne\r\n\r\nf\n", 0, 1, 7},
    {"RecordsOverManyBlocks",
     [] {
       std::string bytes;
       for (int k = 0; k < 60; ++k) bytes += letters(k % 81) + (k % 3 ? "\r\n" : "\n");
       return bytes;
     }(),
     0, 25, 2},
    {"SkippedLinesEndARecordBegunBefore", "x\r\ny\n" + letters(60) + "\r\n" + letters(3) + "\r\n", 2, 2, 1},
    {"SkippedLinesLeaveTheBlocksOffTheEdge", letters(10) + "\r\n" + letters(52) + "\r\n" + "z\r\n", 1, 1, 2},
    // The last part of a window: what follows its last record is a record
    // of CR LF lines, which no count may take in.
    {"LastPartOfAWindow", "a\r\nb\r\n" + std::string(200, '\r') + "\r\n\r\n", 0, 2, 1},
};

void PrintTo(const ShortCase& c, std::ostream* os) { *os << c.name; }

class ShortLines : public ::testing::TestWithParam<ShortCase> {};

struct Expected {
  std::vector<std::vector<std::string>> records;
  size_t skipped = 0;  // stored bytes of the skipped lines
  size_t end = 0;
  size_t stored = 0;
  size_t pairs = 0;
};

// The records of the case by the rule every parse reads with.
Expected expected_records(const ShortCase& c, const char* data, size_t size) {
  Expected expected;
  size_t at = 0;
  const auto next = [&] {
    const KeptRead read = keep_read(data + at, size - at, WIDTH, false);
    std::string line = std::string(data + at, read.kept) + '\n';
    at += read.read.taken;
    return std::pair{line, read.read.pair};
  };
  for (size_t k = 0; k < c.skip; ++k) expected.skipped += next().first.size();
  for (size_t r = 0; r < c.records; ++r) {
    std::vector<std::string> lines;
    for (int k = 0; k < c.field_count; ++k) {
      const auto [line, pair] = next();
      lines.push_back(line);
      expected.stored += line.size();
      expected.pairs += pair;
    }
    expected.records.push_back(lines);
  }
  expected.end = at;
  return expected;
}

// Both builds of the case against the read rule.
void expect_builds_as_read(const ShortCase& c) {
  // Past the case's bytes, lines that do not end, as a window's last part
  // meets the file's end.
  const std::string window = c.bytes + std::string(AFTER, 'z');
  const Expected expected = expected_records(c, window.data(), window.size());
  ASSERT_LE(expected.end, c.bytes.size());
  for (const ShortBuild how : {ShortBuild::by_line, ShortBuild::by_block}) {
    if (!short_build_runs(how)) continue;
    SCOPED_TRACE(how == ShortBuild::by_line ? "by line" : "by block");
    constexpr char UNTOUCHED = '#';
    std::vector<char> stretch(TextArena::SLACK + window.size() + 2 * TextArena::SLACK, UNTOUCHED);
    char* const out = stretch.data() + TextArena::SLACK;
    std::vector<RecordText> records(c.records);
    const ShortBuilt built = build_short_records(how, window.data(), c.skip, out, records, c.field_count);

    std::vector<std::vector<std::string>> got;
    for (const RecordText& record : records) {
      std::vector<std::string> lines;
      for (int k = 0; k < record.line_count(); ++k) lines.emplace_back(record.line(k));
      got.push_back(lines);
    }
    EXPECT_EQ(got, expected.records);
    EXPECT_EQ(static_cast<size_t>(built.end - window.data()), expected.end);
    EXPECT_EQ(static_cast<size_t>(built.stored_end - out), expected.skipped + expected.stored);
    EXPECT_EQ(built.pairs, expected.pairs);
    // Nothing stored over the skipped lines' bytes (another part's) or
    // more than SLACK bytes past the end.
    const auto stored_end = static_cast<size_t>(built.stored_end - stretch.data());
    for (size_t i = 0; i < stretch.size(); ++i) {
      if (i >= TextArena::SLACK + expected.skipped && i < stored_end + TextArena::SLACK) continue;
      ASSERT_EQ(stretch[i], UNTOUCHED) << "byte " << i;
    }
  }
}

TEST_P(ShortLines, BuildTheRecordsOfTheReadRule) { expect_builds_as_read(GetParam()); }

INSTANTIATE_TEST_SUITE_P(ShortLines, ShortLines, ::testing::ValuesIn(SHORT_CASES),
                         [](const auto& test) { return std::string(test.param.name); });

// Random short lines: CR LF and LF ends, lone CRs, empty lines, any
// field count and lines skipped.
TEST(ShortLinesRandom, BuildTheRecordsOfTheReadRule) {
  std::mt19937 random(17);
  for (int round = 0; round < 300; ++round) {
    ShortCase c{"random", "", random() % 4, 1 + static_cast<int>(random() % 25), 1 + random() % 30};
    const size_t lines = c.skip + c.records * static_cast<size_t>(c.field_count);
    for (size_t k = 0; k < lines + 2; ++k) {
      std::string line = letters(random() % 3 == 0 ? random() % 81 : random() % 9);
      if (!line.empty() && random() % 6 == 0) line[random() % line.size()] = '\r';
      c.bytes += line + (random() % 3 == 0 ? "\n" : "\r\n");
    }
    SCOPED_TRACE("round " + std::to_string(round));
    expect_builds_as_read(c);
    if (::testing::Test::HasFailure()) return;
  }
}

// The lines counted are the reads, and what they keep, unless one is too
// long for the width or holds what a read does not keep as it is.
TEST(ShortLinesCount, CountsReadsAndTheirBytesOrRefusesLongLines) {
  // A pair split by the block's edge, a lone CR, an empty line, a line as
  // wide as may be, and what follows the part in the window.
  const std::string bytes = letters(63) + "\r\n" + "a\rb\n" + "\r\n" + letters(80) + "\n";
  const std::string window = bytes + "\r\n\r\n" + std::string(AFTER, 'z');
  const char* const end = window.data() + bytes.size();
  for (const ShortBuild how : {ShortBuild::by_line, ShortBuild::by_block}) {
    if (!short_build_runs(how)) continue;
    SCOPED_TRACE(how == ShortBuild::by_line ? "by line" : "by block");
    const auto count = count_short_lines(how, window.data(), end, WIDTH);
    ASSERT_TRUE(count.has_value());
    EXPECT_EQ(count->reads, 4u);
    EXPECT_EQ(count->stored, bytes.size() - 2);
    EXPECT_FALSE(count_short_lines(how, window.data(), end, 79).has_value());
    EXPECT_FALSE(count_short_lines(how, window.data(), end, 63).has_value());
    // A NUL or Ctrl-Z in the first block, in the last, or just past the end.
    for (const size_t at : {size_t{3}, bytes.size() - 3, bytes.size()}) {
      for (const char odd : {'\0', '\x1a'}) {
        std::string marked = window;
        marked[at] = odd;
        const auto counted = count_short_lines(how, marked.data(), marked.data() + bytes.size(), WIDTH);
        EXPECT_EQ(counted.has_value(), at == bytes.size()) << "at " << at << ", byte " << int{odd};
      }
    }
  }
}

}  // namespace
}  // namespace tolvek::testing
