// The record text file: what loading keeps of every kind of file, what
// saving writes, and saves that fail.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <ostream>
#include <string>
#include <vector>

#include "os/module_profile.h"
#include "records/allocation_failure.h"
#include "records/record_file.h"
#include "records/record_list.h"
#include "records/records_fixture.h"

namespace tolvek::testing {
namespace {

// Loads byte strings written to scratch files and compares the records they give, then saves
// records and compares the files. Most tests go through the shared record_store(): a load fills
// it, all_records() reads it back as 18 lines a record, and a test that loads again clears it
// first. In memory a line ends in a single line feed, so a blank one is BLANK, while the file has
// CR LF. The failure tests hold FileSizeLimit or FailingAllocation in a block around the one call,
// so that the checks after it run under normal conditions.
const std::string BLANK = "\n";

// Lines "L1" to "Ln", each with a CR LF unless the last goes without.
std::string numbered_lines(int n, bool final_line_end = true) {
  // With final_line_end false, n must be at least 1: with no lines there are no two bytes to drop
  // and size() - 2 would wrap.
  std::string bytes;
  for (int i = 1; i <= n; ++i) bytes += "L" + std::to_string(i) + "\r\n";
  if (!final_line_end) bytes.resize(bytes.size() - 2);
  return bytes;
}

// The alphabet repeats every 26 letters, so a piece shows its offset modulo 26: one cut at 299
// starts with 'N', since 299 = 11 * 26 + 13.
std::string letters(size_t n) {
  std::string text;
  for (size_t i = 0; i < n; ++i) text += static_cast<char>('A' + i % 26);
  return text;
}

// Both numbers count from 0, and text includes the line feed kept in memory.
struct Line {
  int record, line;
  std::string text;
};

// The expected records start out all blank; the numbered lines are laid over them, and the listed
// lines over those.
struct LoadCase {
  const char* name;
  std::string bytes;
  int records;
  std::vector<Line> lines;  // lines not listed are blank
  int numbered = 0;         // or, for the first ones, "L1" to "Ln" in turn
};

// GoogleTest finds this by argument type and prints the case's name in place of its raw bytes.
void PrintTo(const LoadCase& c, std::ostream* out) { *out << c.name; }

// Has to stay above LOAD_CASES, which copies from it: objects like these are initialized in the
// order they are defined.
const std::string LONG_400 = letters(400);

// A line is read in pieces of at most 299 bytes, each filling one field with its first 65
// characters. Of 400 letters, field 0 keeps those from 0 and field 1 those from 299; the rest of
// both pieces is dropped. A line of exactly 299 leaves only its CR LF for the next piece, hence a
// blank field. Files of 0 and 36 lines both end on a record boundary, and there one more blank
// record follows.
const LoadCase LOAD_CASES[] = {
    {"ThirtySixLinesAreThreeRecordsTheLastBlank", numbered_lines(36), 3, {}, 36},
    {"TwentyLinesWithoutFinalLineEndAreTwoRecords", numbered_lines(20, false), 2, {}, 20},
    {"EmptyFileIsOneBlankRecord", "", 1, {}},
    {"LineOf100IsCutTo65", std::string(100, 'x') + "\r\nnext\r\n", 1,
     {{0, 0, std::string(65, 'x') + "\n"}, {0, 1, "next\n"}}},
    {"LineOf400FeedsTheNextField", LONG_400 + "\r\nnext\r\n", 1,
     {{0, 0, LONG_400.substr(0, 65) + "\n"}, {0, 1, LONG_400.substr(299, 65) + "\n"}, {0, 2, "next\n"}}},
    {"LineOf299LeavesItsLineEndToTheNextField", std::string(299, 'y') + "\r\nnext\r\n", 1,
     {{0, 0, std::string(65, 'y') + "\n"}, {0, 1, "\n"}, {0, 2, "next\n"}}},
    {"LastLineWithoutLineEndKeepsALineFeed", "Morgan\r\n" + std::string(70, 'z'), 1,
     {{0, 0, "Morgan\n"}, {0, 1, std::string(65, 'z') + "\n"}}},
    {"BareLineFeedsAreLineEnds", "Morgan\n1921\n", 1, {{0, 0, "Morgan\n"}, {0, 1, "1921\n"}}},
    {"CtrlZEndsTheFile", "Morgan\r\n1921\r\n\x1a" "Peace\r\n", 1, {{0, 0, "Morgan\n"}, {0, 1, "1921\n"}}},
    {"NulEndsTheTextKeptOfItsLine", std::string("Mor\0gan\r\n1921\r\n", 15), 1,
     {{0, 0, "Mor\n"}, {0, 1, "1921\n"}}},
    {"LoneCarriageReturnIsText", "a\rb\r\n", 1, {{0, 0, "a\rb\n"}}},
};

// RecordsTest already brings in GoogleTest's Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class Loading : public RecordsTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(Loading, KeepsWhatTheFileHolds) {
  load_bytes("COINS.TXT", GetParam().bytes);
  std::vector<Lines> expected(GetParam().records, Lines(18, BLANK));
  for (int i = 0; i < GetParam().numbered; ++i) expected[i / 18][i % 18] = "L" + std::to_string(i + 1) + "\n";
  for (const Line& line : GetParam().lines) expected[line.record][line.line] = line.text;
  EXPECT_EQ(all_records(), expected);
}

INSTANTIATE_TEST_SUITE_P(RecordFile, Loading, ::testing::ValuesIn(LOAD_CASES),
                         [](const auto& test) { return std::string(test.param.name); });

using RecordFileTest = RecordsTest;

// Unlike an empty file, which gives one blank record, a path that is missing or a directory leaves
// the list empty.
TEST_F(RecordFileTest, MissingFileLoadsNothing) {
  use_file("MISSING.TXT");
  load_records(file_used());
  EXPECT_TRUE(record_store().records.empty());
  std::filesystem::create_directory(path("FOLDER"));
  use_file("FOLDER");
  load_records(file_used());
  EXPECT_TRUE(record_store().records.empty());
}

// Whatever the bytes, every stored line is a text of at most 65 characters
// and its line feed.
TEST_F(RecordFileTest, DamagedFilesLoadAsWellFormedRecords) {
  std::mt19937 random(1234);
  // The length is given because the text starts with a NUL. The ninth character is the literal's
  // own terminator, so NUL is in the alphabet twice.
  const std::string alphabet = std::string("\0\r\n\x1a\xff ab", 9);
  for (int round = 0; round < 40; ++round) {
    std::string bytes(random() % 6000, ' ');
    // About two bytes in three come from the characters that matter to the reader, the others are
    // arbitrary.
    for (char& c : bytes) c = random() % 3 ? alphabet[random() % alphabet.size()] : static_cast<char>(random());
    record_store().records.clear();
    load_bytes("DAMAGED.TXT", bytes);
    ASSERT_GE(record_store().records.size(), 1);
    for (const Lines& record : all_records()) {
      for (const std::string& line : record) {
        // Must come before the line feed check: for an empty line find() gives npos and size() - 1
        // wraps to the same value, so that check would pass.
        ASSERT_FALSE(line.empty());
        EXPECT_LE(line.size(), 66u);
        // The first line feed is the last character, so there is exactly one.
        EXPECT_EQ(line.find('\n'), line.size() - 1);
        EXPECT_EQ(line.find('\0'), std::string::npos);
        EXPECT_EQ(line.find('\x1a'), std::string::npos);
      }
    }
  }
}

TEST_F(RecordFileTest, FileWithoutLineEndsLoadsInReadsOf299) {
  // Eighteen reads of 299 fill record 0, and the last 10 bytes start record 1.
  load_bytes("ONELINE.TXT", std::string(18 * 299 + 10, 'q'));
  ASSERT_EQ(record_store().records.size(), 2);
  EXPECT_EQ(record_store().records.line(0, 17), std::string(65, 'q') + "\n");
  EXPECT_EQ(record_store().records.line(1, 0), std::string(10, 'q') + "\n");
  EXPECT_EQ(record_store().records.line(1, 1), BLANK);
}

TEST_F(RecordFileTest, SavesEveryLineWithCrLf) {
  add_record({"Morgan Dollar\n", "1921\n"});
  add_record({"Peace Dollar\n"});
  use_file("OUT.TXT");
  ASSERT_EQ(save_records(file_used()), SaveResult::saved);
  std::string expected = "Morgan Dollar\r\n1921\r\n";
  for (int i = 0; i < 16; ++i) expected += "\r\n";
  expected += "Peace Dollar\r\n";
  for (int i = 0; i < 17; ++i) expected += "\r\n";
  EXPECT_EQ(read_file("OUT.TXT"), expected);
}

// Five records are 90 lines, a whole number of records, so the reload ends with a blank sixth.
TEST_F(RecordFileTest, SaveThenLoadAddsTheBlankRecord) {
  for (int i = 1; i <= 5; ++i) add_record({"Coin " + std::to_string(i) + "\n", "MS-6" + std::to_string(i) + "\n"});
  std::vector<Lines> expected = all_records();
  use_file("COINS.TXT");
  ASSERT_EQ(save_records(file_used()), SaveResult::saved);
  record_store().records.clear();
  load_records(file_used());
  expected.push_back(Lines(18, BLANK));
  EXPECT_EQ(all_records(), expected);
}

// Many records of random lines, far more than one buffer of the reader.
TEST_F(RecordFileTest, LargeCollectionRoundTrips) {
  std::mt19937 random(99);
  for (int r = 0; r < 4000; ++r) {
    Lines lines;
    for (int k = 0; k < 18; ++k) {
      // Lengths run from 0 to 65 and characters from space to '~', so no line is cut and none
      // holds a line end, NUL or Ctrl-Z that would change it on the way back.
      std::string line(random() % 66, ' ');
      for (char& c : line) c = static_cast<char>(' ' + random() % 95);
      lines.push_back(line + "\n");
    }
    add_record(lines);
  }
  std::vector<Lines> expected = all_records();
  use_file("BIG.TXT");
  ASSERT_EQ(save_records(file_used()), SaveResult::saved);
  record_store().records.clear();
  load_records(file_used());
  expected.push_back(Lines(18, BLANK));
  EXPECT_EQ(all_records(), expected);
}

// Saving an empty list reports success, yet neither empties an existing file nor creates a new
// one.
TEST_F(RecordFileTest, EmptyListWritesNothing) {
  write_file("OLD.TXT", "old contents\r\n");
  use_file("OLD.TXT");
  ASSERT_EQ(save_records(file_used()), SaveResult::saved);
  EXPECT_EQ(read_file("OLD.TXT"), "old contents\r\n");
  use_file("NEW.TXT");
  ASSERT_EQ(save_records(file_used()), SaveResult::saved);
  EXPECT_FALSE(std::filesystem::exists(path("NEW.TXT")));
}

TEST_F(RecordFileTest, DisplayMode4PadsEveryLineTo70) {
  module_profile().set_display_mode(DisplayMode::padded);
  add_record({"Morgan\n", std::string(75, 'v') + "\n", "no line end"});
  use_file("OUT.TXT");
  ASSERT_EQ(save_records(file_used()), SaveResult::saved);
  const Lines padded = {"Morgan" + std::string(64, ' ') + "\n", std::string(70, 'v') + "\n",
                        "no line end" + std::string(59, ' ') + "\n"};
  const std::string file = read_file("OUT.TXT");
  EXPECT_EQ(file.substr(0, 3 * 72),
            "Morgan" + std::string(64, ' ') + "\r\n" + std::string(70, 'v') + "\r\nno line end" +
                std::string(59, ' ') + "\r\n");
  // Each line takes 70 characters and CR LF, 72 bytes, blank lines included.
  EXPECT_EQ(file.size(), 18u * 72u);
  // After the save the records in memory hold the padded or cut text too, not just the file.
  EXPECT_EQ(record_store().records.line(0, 0), padded[0]);
  EXPECT_EQ(record_store().records.line(0, 1), padded[1]);
  EXPECT_EQ(record_store().records.line(0, 2), padded[2]);
  EXPECT_EQ(record_store().records.line(0, 3), std::string(70, ' ') + "\n");
}

// 0640 differs from the 0644 a new file gets under the common umask of 022, so the check shows
// that the old mode was carried over.
TEST_F(RecordFileTest, ReplacingKeepsThePermissions) {
  write_file("COINS.TXT", "old\r\n");
  ::chmod(path("COINS.TXT").c_str(), 0640);
  add_record({"Morgan\n"});
  use_file("COINS.TXT");
  ASSERT_EQ(save_records(file_used()), SaveResult::saved);
  struct stat info {};
  ASSERT_EQ(::stat(path("COINS.TXT").c_str(), &info), 0);
  // The mask removes the file type bits from st_mode.
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(read_file("COINS.TXT").substr(0, 8), "Morgan\r\n");
}

TEST_F(RecordFileTest, SavingThroughALinkReplacesItsTarget) {
  write_file("COINS.TXT", "old\r\n");
  // The relative target is resolved from the link's own directory. Renaming a new file onto the
  // link's path would replace the link itself, which the is_symlink check would catch.
  std::filesystem::create_symlink("COINS.TXT", path("LINK.TXT"));
  add_record({"Morgan\n"});
  use_file("LINK.TXT");
  ASSERT_EQ(save_records(file_used()), SaveResult::saved);
  EXPECT_TRUE(std::filesystem::is_symlink(path("LINK.TXT")));
  EXPECT_EQ(read_file("COINS.TXT").substr(0, 8), "Morgan\r\n");
}

// Keeps files larger than `bytes` from being written while it lives, as a
// full file system does.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    // A write past the limit raises SIGXFSZ, which ends the process by default; ignored, the write
    // fails with EFBIG instead. It is set before the limit drops.
    old_signal_ = ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    // Only the soft limit is lowered. The hard one stays, so the destructor can raise the soft
    // limit again without privileges.
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  // Undone in reverse order, so the signal is still ignored for as long as the low limit holds.
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    ::signal(SIGXFSZ, old_signal_);
  }

 private:
  rlimit old_{};
  sighandler_t old_signal_;
};

struct FailedSaveCase {
  const char* name;
  const char* target;  // in the test directory
};

void PrintTo(const FailedSaveCase& c, std::ostream* out) { *out << c.name; }

// The first three targets cannot be written at any size; only the last depends on the size limit.
const FailedSaveCase FAILED_SAVE_CASES[] = {
    {"IntoAMissingDirectory", "MISSING/COINS.TXT"},
    {"ThroughAFolderThatIsAFile", "PLAIN.TXT/COINS.TXT"},
    {"OverADirectory", "FOLDER"},
    {"OntoAFullFileSystem", "COINS.TXT"},
};

class FailedSave : public RecordsTest, public ::testing::WithParamInterface<FailedSaveCase> {};

TEST_P(FailedSave, ReportsWriteErrorAndChangesNothing) {
  write_file("COINS.TXT", "old contents\r\n");
  write_file("PLAIN.TXT", "a plain file\r\n");
  std::filesystem::create_directory(path("FOLDER"));
  // Each record takes 62 bytes for its first line and 34 for 17 blank ones, so 40 make 3840 bytes,
  // well past the limit of 1000.
  for (int i = 0; i < 40; ++i) add_record({std::string(60, static_cast<char>('a' + i % 26)) + "\n"});
  const std::vector<Lines> before = all_records();
  // Counted once the test's own files exist, so any difference later comes from the save. The {}
  // is the end iterator.
  const auto entries_before = std::distance(std::filesystem::directory_iterator(path("")), {});
  use_file(GetParam().target);
  SaveResult result;
  {
    const FileSizeLimit limit(1000);
    result = save_records(file_used());
  }
  EXPECT_EQ(result, SaveResult::write_error);
  EXPECT_EQ(all_records(), before);
  EXPECT_EQ(read_file("COINS.TXT"), "old contents\r\n");
  EXPECT_EQ(read_file("PLAIN.TXT"), "a plain file\r\n");
  EXPECT_TRUE(std::filesystem::is_directory(path("FOLDER")));
  // No temporary file is left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(path("")), {}), entries_before);
}

INSTANTIATE_TEST_SUITE_P(RecordFile, FailedSave, ::testing::ValuesIn(FAILED_SAVE_CASES),
                         [](const auto& test) { return std::string(test.param.name); });

// Each allocation of a load failed in turn (the records' text lies in one
// arena, so there are few): "Memory full", and the records read so far in
// the order that inserting them one by one gives.
TEST_F(RecordFileTest, MemoryFullKeepsAPartLoadInOrder) {
  std::string bytes;
  for (int i = 0; i < 40; ++i) {
    bytes += "Series " + std::to_string(i % 7) + "\r\n" + std::to_string(i) + "\r\n";
    for (int k = 2; k < 18; ++k) bytes += "\r\n";
  }
  write_file("COINS.TXT", bytes);
  for (const int16_t mode : {SORT_APPEND, SORT_ALPHA_ASCENDING}) {
    // file_order is indexed by place in the file below, so it has to be loaded without sorting.
    record_store().sort_mode = SORT_APPEND;
    use_file("COINS.TXT");
    record_store().records.clear();
    load_records(file_used());
    const std::vector<Lines> file_order = all_records();
    int failures = 0;
    // Has no bound of its own: it ends at the first n that the load does not reach. If a load
    // makes five allocations, n = 0 to 4 fail and n = 5 leaves the loop.
    for (long n = 0;; ++n) {
      record_store().records.clear();
      record_store().sort_mode = mode;
      bool full = false;
      {
        const FailingAllocation failure(n);
        full = ran_out_of_memory([] { load_records(file_used()); });
        // Comes before the check of full, which is rightly false when no allocation failed.
        if (!failure.happened()) break;
      }
      ++failures;
      ASSERT_TRUE(full) << "allocation " << n;
      const std::vector<Lines> loaded = all_records();
      record_store().records.clear();
      // sort_mode is still mode here, so the first loaded.size() records of the file are added one
      // by one under the same order as the part load.
      for (size_t r = 0; r < loaded.size(); ++r) add_record(file_order[r]);
      ASSERT_EQ(loaded, all_records()) << "mode " << mode << ", allocation " << n;
    }
    // Without this the test would pass even if the first load met no failure at all.
    EXPECT_GT(failures, 0);
  }
}

}  // namespace
}  // namespace tolvek::testing
