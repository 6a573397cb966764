// The parse split over parts against the parse in file order, on random
// files: short and long lines, lines of 298 to 300 characters with and
// without CR, bare CR, NUL, Ctrl-Z, no last line end, every field count.
#include <gtest/gtest.h>

#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <optional>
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

Parse parse_file(const std::string& path, int field_count, size_t width, ParseSplit split,
                 PartPool* pool = nullptr) {
  std::optional<PartPool::Use> use;
  if (pool) use.emplace(*pool);
  DosTextReader file(path, ReadSplit{split.parts, split.min_part});
  TextArena arena;
  Parse parse;
  const ParsedFile parsed = parse_records(file, arena, field_count, width, [&](std::span<RecordText> records) {
    for (const RecordText& record : records) parse.records.push_back(lines_of(record));
  }, split);
  parse.cut = parsed.cut;
  parse.blank_after = parsed.blank_after;
  parse.bare_cr = file.holds_bare_cr();
  parse.dropped = file.dropped();
  return parse;
}

std::string random_line(std::mt19937& random, bool malformed) {
  static const size_t LENGTHS[] = {0, 1, 7, 8, 9, 56, 57, 58, 62, 63, 64, 65, 66, 80, 81, 297, 298, 299, 300, 301, 598, 900};
  std::string line;
  const size_t length = malformed && random() % 4 == 0 ? LENGTHS[random() % std::size(LENGTHS)] : random() % 40;
  for (size_t i = 0; i < length; ++i) line += static_cast<char>('a' + random() % 26);
  if (malformed && !line.empty() && random() % 10 == 0) line[random() % line.size()] = '\r';
  if (malformed && !line.empty() && random() % 30 == 0) line[random() % line.size()] = '\0';
  const int end = static_cast<int>(random() % 8);
  return line + (end == 0 ? "\n" : end == 1 && malformed ? "" : "\r\n");
}

std::string random_file(std::mt19937& random, bool malformed) {
  std::string bytes;
  const size_t size = 300 + random() % 30000;
  while (bytes.size() < size) bytes += random_line(random, malformed);
  if (malformed && random() % 3 == 0) bytes.resize(bytes.size() - 1 - random() % 200);
  if (malformed && random() % 10 == 0) bytes.insert(random() % bytes.size(), "\x1a");
  return bytes;
}

class SplitParseTest : public RecordsTest {};

TEST_F(SplitParseTest, GivesTheRecordsOfTheParseInFileOrder) {
  std::mt19937 random(29);
  const size_t WIDTHS[] = {5, 8, 57, 65, 80};
  PartPool pool(3);
  for (int round = 0; round < 400; ++round) {
    const bool malformed = round % 2 == 1;
    write_file("COINS.TXT", random_file(random, malformed));
    const int field_count = 1 + static_cast<int>(random() % 25);
    const size_t width = WIDTHS[random() % std::size(WIDTHS)];
    const ParseSplit in_file_order{1, 1};
    const ParseSplit split{2 + random() % 7, 1 + random() % 2000};
    const Parse expected = parse_file(path("COINS.TXT"), field_count, width, in_file_order);
    // Half the rounds on a pool of threads kept from round to round.
    const Parse parsed = parse_file(path("COINS.TXT"), field_count, width, split, round % 2 ? &pool : nullptr);
    SCOPED_TRACE("round " + std::to_string(round));
    ASSERT_EQ(parsed.records, expected.records);
    EXPECT_EQ(parsed.cut, expected.cut);
    EXPECT_EQ(parsed.blank_after, expected.blank_after);
    EXPECT_EQ(parsed.bare_cr, expected.bare_cr);
    EXPECT_EQ(parsed.dropped, expected.dropped);
  }
}

// With the threads given, the parts come in a whole number for each.
TEST_F(SplitParseTest, GivesTheSameRecordsWithThePartsRoundedToTheThreads) {
  std::mt19937 random(31);
  for (int round = 0; round < 200; ++round) {
    const bool malformed = round % 2 == 1;
    write_file("COINS.TXT", random_file(random, malformed));
    const int field_count = 1 + static_cast<int>(random() % 25);
    const size_t width = round % 3 == 0 ? 8 : 80;
    const ParseSplit split{2 + random() % 12, 1 + random() % 2000, 1 + random() % 5};
    const Parse expected = parse_file(path("COINS.TXT"), field_count, width, {1, 1});
    const Parse parsed = parse_file(path("COINS.TXT"), field_count, width, split);
    SCOPED_TRACE("round " + std::to_string(round));
    ASSERT_EQ(parsed.records, expected.records);
    EXPECT_EQ(parsed.cut, expected.cut);
    EXPECT_EQ(parsed.blank_after, expected.blank_after);
  }
}

// A file large enough to be read in windows on the pool, whose last record
// ends early: that record's text lies past what the arena had in use when
// the parse ended, over pages made present for more records.
TEST_F(SplitParseTest, KeepsALastRecordThatTheFileEndedEarly) {
  constexpr int FIELDS = 25;
  const std::string line = std::string(80, 'x') + "\r\n";
  std::string full;
  for (int k = 0; k < FIELDS; ++k) full += line;
  // Tails of several lengths, so that the last record meets a page's end.
  for (const int last_lines : {3, 12, 24}) {
    std::string bytes;
    while (bytes.size() < (size_t{6} << 20)) bytes += full;
    for (int k = 0; k < last_lines; ++k) bytes += line;
    write_file("COINS.TXT", bytes);
    const Parse expected = parse_file(path("COINS.TXT"), FIELDS, 80, {1, 1});
    const Parse parsed = parse_file(path("COINS.TXT"), FIELDS, 80, machine_split());
    ASSERT_EQ(parsed.records.size(), expected.records.size());
    EXPECT_EQ(parsed.records.back(), expected.records.back()) << last_lines << " lines";
    EXPECT_EQ(parsed.records.back().size(), static_cast<size_t>(last_lines));
  }
}

// Each piece of every run runs once, and the run has ended when it returns,
// however its size meets the pool's threads, late ones among them.
TEST(PartPoolTest, RunsEachPieceOnceBeforeReturning) {
  std::mt19937 random(7);
  for (const size_t helpers : {0, 1, 3, 8}) {
    PartPool pool(helpers);
    for (int round = 0; round < 200; ++round) {
      const size_t count = random() % 70;
      std::vector<std::atomic<int>> runs(count);
      pool.run(count, [&](size_t i) { runs[i]++; });
      for (size_t i = 0; i < count; ++i) ASSERT_EQ(runs[i].load(), 1) << "piece " << i << " of " << count;
    }
  }
}

// A signal sent to the process is taken by the thread that made the pool,
// never by a helper; a helper's own fault still reaches its handler.
TEST(PartPoolTest, HelpersLeaveTheProcessSignalsToTheOtherThreads) {
  sigset_t before;
  pthread_sigmask(SIG_SETMASK, nullptr, &before);
  PartPool pool(3);
  sigset_t after;
  pthread_sigmask(SIG_SETMASK, nullptr, &after);
  EXPECT_EQ(sigismember(&after, SIGTERM), sigismember(&before, SIGTERM));
  const std::thread::id caller = std::this_thread::get_id();
  std::atomic<int> on_helpers{0}, term_blocked{0}, fault_blocked{0};
  pool.run(64, [&](size_t) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (std::this_thread::get_id() == caller) return;
    sigset_t mask;
    pthread_sigmask(SIG_SETMASK, nullptr, &mask);
    ++on_helpers;
    term_blocked += sigismember(&mask, SIGTERM) + sigismember(&mask, SIGHUP) + sigismember(&mask, SIGWINCH) == 3;
    fault_blocked += sigismember(&mask, SIGSEGV) + sigismember(&mask, SIGBUS);
  });
  ASSERT_GT(on_helpers.load(), 0);
  EXPECT_EQ(term_blocked.load(), on_helpers.load());
  EXPECT_EQ(fault_blocked.load(), 0);
}

}  // namespace
}  // namespace tolvek::testing
