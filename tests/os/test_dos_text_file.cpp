// DOS text-mode files: fgets-like reads with CR LF as a line feed and
// Ctrl-Z as the end, and writing line feeds as CR LF.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "os/atomic_file.h"
#include "os/dos_text_file.h"
#include "records/records_fixture.h"

namespace tolvek::testing {
namespace {

struct Read {
  std::string text;
  bool end_met;
};

struct ReadCase {
  const char* name;
  std::string bytes;
  size_t max;
  std::vector<Read> reads;  // every read that finds something, in turn
};

void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

const ReadCase READ_CASES[] = {
    {"CrLfBecomesLineFeed", "abc\r\ndef\r\n", 10, {{"abc\n", false}, {"def\n", false}}},
    {"BareLineFeedIsALineEnd", "abc\ndef", 10, {{"abc\n", false}, {"def", true}}},
    {"LastLineWithoutLineEndMeetsTheEnd", "abc", 10, {{"abc", true}}},
    {"ReadOfExactlyMaxStopsShortOfTheEnd", "abc", 3, {{"abc", false}}},
    {"CrLfJustPastMaxStillFits", "ab\r\n", 3, {{"ab\n", false}}},
    {"LineFeedPastMaxIsLeftForTheNextRead", "abc\r\nd", 3, {{"abc", false}, {"\n", false}, {"d", true}}},
    {"LongLineGoesOnInTheNextRead", "abcdefg\r\n", 3, {{"abc", false}, {"def", false}, {"g\n", false}}},
    {"LoneCarriageReturnIsKept", "a\rb\r\r\n", 10, {{"a\rb\r\n", false}}},
    {"CtrlZEndsTheFile", "ab\r\ncd\x1a" "ef\r\n", 10, {{"ab\n", false}, {"cd", true}}},
    {"CtrlZAfterALineEnd", "ab\r\n\x1a\r\n", 10, {{"ab\n", false}}},
    {"CarriageReturnBeforeCtrlZIsKept", "ab\r\x1a", 10, {{"ab\r", true}}},
    {"NulBytesAreData", std::string("a\0b\r\n", 5), 10, {{std::string("a\0b\n", 4), false}}},
    {"EmptyFile", "", 10, {}},
};

class DosTextRead : public RecordsTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(DosTextRead, ReadsAsTextMode) {
  write_file("T.TXT", GetParam().bytes);
  DosTextReader reader(path("T.TXT"));
  ASSERT_TRUE(reader.is_open());
  std::string_view text;
  for (const Read& expected : GetParam().reads) {
    ASSERT_TRUE(reader.read_line(GetParam().max, text));
    EXPECT_EQ(std::string(text), expected.text);
    EXPECT_EQ(reader.end_met(), expected.end_met) << "after " << expected.text;
  }
  EXPECT_FALSE(reader.read_line(GetParam().max, text));
  EXPECT_TRUE(reader.end_met());
}

INSTANTIATE_TEST_SUITE_P(DosTextFile, DosTextRead, ::testing::ValuesIn(READ_CASES),
                         [](const auto& test) { return std::string(test.param.name); });

using DosTextFileTest = RecordsTest;

// Lines that cross the reader's buffer wherever they fall, a CR LF pair
// split between two fills among them.
TEST_F(DosTextFileTest, LinesAcrossBufferFillsReadWhole) {
  std::string bytes;
  std::vector<std::string> lines;
  for (int i = 0; bytes.size() < (3u << 20); ++i) {
    lines.push_back(std::string(static_cast<size_t>(i * 7919 % 140), static_cast<char>('a' + i % 26)));
    bytes += lines.back() + "\r\n";
  }
  write_file("BIG.TXT", bytes);
  DosTextReader reader(path("BIG.TXT"));
  std::string_view text;
  for (const std::string& line : lines) {
    ASSERT_TRUE(reader.read_line(200, text));
    ASSERT_EQ(std::string(text), line + "\n");
  }
  EXPECT_FALSE(reader.read_line(200, text));
}

struct ReadBack {
  std::vector<std::string> reads;
  bool holds_nul, dropped, bare_cr;
  bool operator==(const ReadBack&) const = default;
};

ReadBack read_back(const std::string& path, size_t max, ReadSplit split) {
  DosTextReader reader(path, split);
  ReadBack back{};
  std::string_view text;
  while (reader.read_line(max, text)) back.reads.emplace_back(std::string(text) + (reader.end_met() ? "|end" : ""));
  back.holds_nul = reader.holds_nul();
  back.dropped = reader.dropped();
  back.bare_cr = reader.holds_bare_cr();
  return back;
}

// A file read in pieces at once reads as it does in one piece after
// another, wherever a Ctrl-Z, a NUL, a bare CR or a CR LF pair falls
// against the pieces' edges.
TEST_F(DosTextFileTest, ReadInPiecesAtOnceReadsAsInTurn) {
  std::mt19937 random(11);
  for (int round = 0; round < 300; ++round) {
    std::string bytes;
    const size_t size = random() % 5000;
    while (bytes.size() < size) {
      const int kind = static_cast<int>(random() % 40);
      bytes += kind == 0 ? std::string("\x1a") : kind == 1 ? std::string(1, '\0') : kind == 2 ? std::string("\r")
             : kind < 10 ? std::string("\r\n") : kind < 12 ? std::string("\n")
                         : std::string(1, static_cast<char>('a' + random() % 26));
    }
    write_file("T.TXT", bytes);
    const size_t max = 1 + random() % 90;
    const ReadSplit split{2 + random() % 7, 1 + random() % 700};
    SCOPED_TRACE("round " + std::to_string(round));
    ASSERT_EQ(read_back(path("T.TXT"), max, split), read_back(path("T.TXT"), max, ReadSplit{1, 1}));
  }
}

// The carriage returns are counted 64 bytes at a time where the processor
// can: a bare one is found wherever it falls against those blocks, and
// not after a Ctrl-Z.
TEST_F(DosTextFileTest, FindsABareCarriageReturnWhereverItFalls) {
  std::string pairs;
  while (pairs.size() < 190) pairs += "ab\r\n";
  const auto bare_cr = [&](const std::string& bytes) {
    write_file("T.TXT", bytes);
    return read_back(path("T.TXT"), 80, ReadSplit{1, 1}).bare_cr;
  };
  EXPECT_FALSE(bare_cr(pairs));
  for (const size_t at : {size_t{0}, size_t{62}, size_t{63}, size_t{64}, size_t{65}, size_t{127}, pairs.size()}) {
    std::string bytes = pairs;
    bytes.insert(at, "\r");
    EXPECT_TRUE(bare_cr(bytes)) << "at " << at;
    // At a line's start, so that no pair is broken.
    std::string ended = pairs;
    ended.insert(at / 4 * 4, "\x1a\r");
    EXPECT_FALSE(bare_cr(ended)) << "at " << at;
  }
}

TEST_F(DosTextFileTest, ReadsBackWholeOnlyToThePhysicalEnd) {
  write_file("GOOD.TXT", "a\r\nb\r\n");
  write_file("CUT.TXT", "a\r\n\x1a" "b\r\n");
  ::mkdir(path("DIR.TXT").c_str(), 0755);
  EXPECT_TRUE(reads_back_whole(path("GOOD.TXT")));
  EXPECT_FALSE(reads_back_whole(path("CUT.TXT")));
  EXPECT_FALSE(reads_back_whole(path("MISSING.TXT")));
  EXPECT_FALSE(reads_back_whole(path("DIR.TXT")));
  EXPECT_FALSE(DosTextReader(path("DIR.TXT")).is_open());
}

TEST_F(DosTextFileTest, WritesLineFeedsAsCrLf) {
  {
    AtomicFileWriter file(path("OUT.TXT"));
    DosTextWriter out(file);
    out.write("Morgan\n");
    out.write("a\rb\n\n");
    out.write(std::string(100000, 'x'));
    out.flush();
    ASSERT_TRUE(file.commit());
  }
  EXPECT_EQ(read_file("OUT.TXT"), "Morgan\r\na\rb\r\n\r\n" + std::string(100000, 'x'));
}

// Line feeds anywhere in a word, next to each other and at its edges.
TEST_F(DosTextFileTest, EveryLineFeedBecomesCrLf) {
  std::mt19937 random(3);
  std::string written, expected;
  for (int i = 0; i < 2000; ++i) {
    std::string text(random() % 40, 'a');
    for (char& c : text) c = random() % 3 == 0 ? '\n' : static_cast<char>('a' + random() % 26);
    written += text;
    for (char c : text) expected += c == '\n' ? std::string("\r\n") : std::string(1, c);
  }
  {
    AtomicFileWriter file(path("OUT.TXT"));
    DosTextWriter out(file);
    for (size_t at = 0; at < written.size();) {
      const size_t length = std::min<size_t>(written.size() - at, random() % 50);
      out.write(std::string_view(written).substr(at, length));
      at += length;
    }
    out.flush();
    ASSERT_TRUE(file.commit());
  }
  EXPECT_EQ(read_file("OUT.TXT"), expected);
}

// Long texts expanded in chunks by helper threads and written in turn: the
// file is the one a single thread writes, wherever the chunks' edges fall
// among the texts, short and empty texts among them.
TEST_F(DosTextFileTest, TextsExpandedInChunksAtOnceWriteInTurn) {
  std::mt19937 random(5);
  for (int round = 0; round < 60; ++round) {
    std::vector<std::string> texts(1 + random() % 40);
    std::string expected;
    for (std::string& text : texts) {
      text.resize(random() % 4 == 0 ? 0 : random() % 3000);
      for (char& c : text) c = random() % 4 == 0 ? '\n' : random() % 30 == 0 ? '\r' : static_cast<char>('a' + random() % 26);
      for (char c : text) expected += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    const std::vector<std::string_view> views(texts.begin(), texts.end());
    const WriteSplit split{1 + random() % 6, 1 + random() % 2000};
    {
      AtomicFileWriter file(path("OUT.TXT"));
      DosTextWriter out(file, split);
      out.write("head\n");
      // Half the rounds as one text, which the writer splits the same way.
      const std::string whole = round % 2 ? std::string() : [&] {
        std::string joined;
        for (const std::string& text : texts) joined += text;
        return joined;
      }();
      if (round % 2) {
        out.write(std::span<const std::string_view>(views));
      } else {
        out.write(std::string_view(whole));
      }
      out.write("tail\n");
      out.flush();
      ASSERT_TRUE(file.commit());
    }
    SCOPED_TRACE("round " + std::to_string(round));
    ASSERT_EQ(read_file("OUT.TXT"), "head\r\n" + expected + "tail\r\n");
  }
}

// The room a long text has set aside on disk for it goes back with the
// commit: the file takes no more space than its size calls for.
TEST_F(DosTextFileTest, RoomSetAsideForALongTextGoesBack) {
  const std::string text(1 << 20, 'x');  // far fewer line ends than judged
  {
    AtomicFileWriter file(path("OUT.TXT"));
    DosTextWriter out(file, WriteSplit{2, 64 << 10});
    out.write(text);
    out.flush();
    ASSERT_TRUE(file.commit());
  }
  struct stat info {};
  ASSERT_EQ(::stat(path("OUT.TXT").c_str(), &info), 0);
  EXPECT_EQ(static_cast<size_t>(info.st_size), text.size());
  EXPECT_LT(static_cast<size_t>(info.st_blocks) * 512, text.size() + (64 << 10));
}

}  // namespace
}  // namespace tolvek::testing
