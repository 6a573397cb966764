// The parse of a whole file in two passes against the parse in file order:
// on files of short lines it builds the records in place, on any other it
// leaves the file to the usual parse, and a file changed between its passes
// never gives records that the file did not hold.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "os/dos_text_file.h"
#include "os/parallel_parts.h"
#include "records/parse_result.h"
#include "records/record_parse.h"
#include "records/records_fixture.h"

namespace tolvek::testing {
namespace {

// With `whole` set, the records go into a list as a load puts them there.
Parse parse_file(const std::string& path, int field_count, size_t width, const WholeSplit* whole) {
  PartPool pool(3);
  const PartPool::Use use(pool);
  DosTextReader file(path, ReadSplit{4, 1000});
  RecordList list;
  Parse parse;
  const ParseSplit split = whole ? ParseSplit{8, 1000, 4} : ParseSplit{1, 1};
  const ParsedFile parsed = parse_records(
      file, list.arena(), field_count, width,
      [&](std::span<RecordText> records) {
        if (whole) {
          list.append(records);
          return;
        }
        for (const RecordText& record : records) parse.records.push_back(lines_of(record));
      },
      split, whole ? &list : nullptr, whole ? *whole : machine_whole_split());
  for (int32_t r = 0; r < list.size(); ++r) parse.records.push_back(lines_of(list.record(r)));
  parse.cut = parsed.cut;
  parse.blank_after = parsed.blank_after;
  parse.bare_cr = file.holds_bare_cr();
  parse.dropped = file.dropped();
  return parse;
}

// Lines of up to `longest` characters, most ending CR LF; now and then,
// where `odd`, a bare CR, a NUL, a Ctrl-Z or a line longer than the width.
std::string random_file(std::mt19937& random, size_t size, size_t longest, bool odd) {
  std::string bytes;
  while (bytes.size() < size) {
    std::string line(random() % (longest + 1), 'a');
    for (char& c : line) c = static_cast<char>('a' + random() % 26);
    if (odd && random() % 2000 == 0) line += std::string(90, 'L');
    if (odd && !line.empty() && random() % 3000 == 0) line[random() % line.size()] = '\r';
    if (odd && !line.empty() && random() % 5000 == 0) line[random() % line.size()] = '\0';
    if (odd && random() % 20000 == 0) line += '\x1a';
    bytes += line + (random() % 6 == 0 ? "\n" : "\r\n");
  }
  if (random() % 2 == 0) bytes.resize(bytes.size() - random() % 100);
  return bytes;
}

// A rewrite in place, as another program makes it: the reader's open file
// sees it.
void rewrite_in_place(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

class WholeParseTest : public RecordsTest {};

TEST_F(WholeParseTest, GivesTheRecordsOfTheParseInFileOrder) {
  std::mt19937 random(41);
  const size_t WIDTHS[] = {57, 64, 80};
  for (int round = 0; round < 120; ++round) {
    const bool odd = round % 3 == 2;
    const size_t width = WIDTHS[random() % std::size(WIDTHS)];
    write_file("COINS.TXT", random_file(random, 9000 + random() % 90000, width - 2 + random() % 3, odd));
    const int field_count = 1 + static_cast<int>(random() % 25);
    const WholeSplit whole{1, 1000 + random() % 9000, 1 + random() % 4};
    SCOPED_TRACE("round " + std::to_string(round));
    EXPECT_EQ(parse_file(path("COINS.TXT"), field_count, width, &whole),
              parse_file(path("COINS.TXT"), field_count, width, nullptr));
  }
}

// A file of short plain lines is taken whole but for its end; one with a
// longer line, a NUL or a Ctrl-Z, or read at a width the blocks cannot
// count by, is left to the usual parse, the list still empty.
TEST_F(WholeParseTest, TakesOnlyFilesOfShortPlainLines) {
  std::mt19937 random(47);
  const std::string plain = random_file(random, 50000, 78, false);
  const auto with = [&](std::string_view inserted) {
    std::string bytes = plain;
    bytes.insert(bytes.find('\n', 25000) + 1, inserted);
    return bytes;
  };
  const struct {
    const char* file;
    std::string bytes;
    size_t width;
    bool taken;
  } CASES[] = {
      {"plain", plain, 80, true},
      {"at width 57", plain, 57, false},
      {"a long line", with(std::string(81, 'L') + "\r\n"), 80, false},
      {"a NUL", with(std::string("a\0b\r\n", 5)), 80, false},
      {"a Ctrl-Z", with("a\x1a\r\n"), 80, false},
  };
  for (const auto& c : CASES) {
    write_file("COINS.TXT", c.bytes);
    DosTextReader file(path("COINS.TXT"));
    RecordList list;
    const size_t taken = parse_whole_file(file, {18, c.width, false}, {1, 4096, 3}, list);
    EXPECT_EQ(taken > 0, c.taken) << c.file;
    EXPECT_EQ(list.empty(), !c.taken) << c.file;
    if (c.taken) {
      EXPECT_GT(taken, plain.size() - 8192 - 18 * 80) << c.file;
      EXPECT_EQ(list.record(list.size() - 1).text(18).back(), '\n');
    }
  }
}

// Whatever happens to the file between the passes, the records are those
// of the file as it is then.
TEST_F(WholeParseTest, ReadsAFileChangedBetweenItsPassesAsItIsThen) {
  std::mt19937 random(43);
  const std::string before = random_file(random, 60000, 78, false);
  std::string same_shape = before;
  for (char& c : same_shape) c = c >= 'a' && c <= 'z' ? static_cast<char>('z' - (c - 'a')) : c;
  std::string lines_moved = before;
  lines_moved.insert(30000, "xyz");
  std::string long_line = before;
  long_line.insert(20000, std::string(200, 'L'));
  std::string with_nul = before;
  with_nul[40000] = '\0';
  const struct {
    const char* change;
    std::string after;
  } CASES[] = {
      {"letters changed", same_shape},
      {"a line moved", lines_moved},
      {"a long line", long_line},
      {"a NUL", with_nul},
      {"cut short", before.substr(0, 35000)},
      {"emptied", ""},
      {"grown", before + before},
  };
  for (const auto& c : CASES) {
    write_file("COINS.TXT", before);
    const WholeSplit whole{1, 4096, 3, [&] { rewrite_in_place(path("COINS.TXT"), c.after); }};
    const Parse parsed = parse_file(path("COINS.TXT"), 18, 80, &whole);
    EXPECT_EQ(parsed, parse_file(path("COINS.TXT"), 18, 80, nullptr)) << c.change;
  }
}

}  // namespace
}  // namespace tolvek::testing
