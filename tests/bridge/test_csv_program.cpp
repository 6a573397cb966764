// The program itself with the CSV options: what it prints, its exit status,
// and that it leaves the settings files alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/program_run.h"
#include "support/working_directory.h"

namespace tolvek::testing {
namespace {

using Outcome = ProgramOutcome;

class CsvProgram : public ::testing::Test {
 protected:
  // The tests name their files without a folder, so the program has to run with directory_ as its
  // current directory.
  Outcome run(const std::string& arguments) { return run_program(directory_, arguments); }
  bool exists(const std::string& name) const { return directory_.exists(name); }

  WorkingDirectory directory_;
};

// The exported text becomes the input of the import, and the file that comes out must equal the
// sample byte for byte; a loss in either direction fails the last comparison.
TEST_F(CsvProgram, ExportsAndImportsTheSampleWithoutTouchingTheSettingsFiles) {
  const Outcome exported = run(std::string("--export '") + TOLVEK_SAMPLE + "'");
  EXPECT_EQ(exported.status, 0);
  EXPECT_EQ(exported.err, "");
  EXPECT_TRUE(exported.out.starts_with("Series,Year Issued,Mint,Grade,Description 1,")) << exported.out;
  directory_.write_file("coins.csv", exported.out);

  const Outcome imported = run("--import coins.csv COINS.TXT");
  EXPECT_EQ(imported.status, 0);
  // The two streams joined are empty only when both are.
  EXPECT_EQ(imported.out + imported.err, "");
  std::ifstream sample(TOLVEK_SAMPLE, std::ios::binary);
  // The empty braces make the end-of-stream iterator, so the string takes the whole file.
  const std::string sample_bytes{std::istreambuf_iterator<char>(sample), {}};
  EXPECT_EQ(directory_.read_file("COINS.TXT"), sample_bytes);

  // BlockMode::read_or_create makes a missing settings file from the defaults, so these names
  // would appear if either run had gone through it for them.
  EXPECT_FALSE(exists("TOLVEK.QOB"));
  EXPECT_FALSE(exists("QOVIEW.QOB"));
}

TEST_F(CsvProgram, ReportsFailuresOnOneLineWithStatus1) {
  directory_.write_file("bad.csv", "Series,Colour\r\n");
  directory_.write_file("OLD.TXT", "old\r\n");
  directory_.write_file("glyph.csv", "Series\r\nA\r\n50 €\r\n");
  // The line feed is inside quotes, so this is well-formed CSV; it is refused because a record
  // line cannot hold it.
  directory_.write_file("control.csv", "Mint,Grade\r\nD,\"VF\nEF\"\r\n");
  // One character more than the 65 a record line holds.
  directory_.write_file("long.csv", "Notes 9\r\n" + std::string(66, 'y') + "\r\n");
  const struct {
    std::string arguments, error;
  } cases[] = {
      {"--export missing.txt", "tolvek: missing.txt: cannot be read: No such file or directory\n"},
      {"--import missing.csv NEW.TXT", "tolvek: missing.csv: No such file or directory\n"},
      {"--import bad.csv NEW.TXT", "tolvek: bad.csv: row 1, column 2: unknown column \"Colour\"\n"},
      {"--import bad.csv OLD.TXT", "tolvek: OLD.TXT: already exists; an import never replaces a file\n"},
      {"--import glyph.csv NEW.TXT",
       "tolvek: glyph.csv: row 3, column 1 (Series): \"€\" (U+20AC) has no code page 437 glyph\n"},
      {"--import control.csv NEW.TXT", "tolvek: control.csv: row 2, column 2 (Grade): control character U+000A\n"},
      {"--import long.csv NEW.TXT",
       "tolvek: long.csv: row 2, column 1 (Notes 9): 66 characters; a record line holds at most 65\n"},
  };
  for (const auto& c : cases) {
    const Outcome failed = run(c.arguments);
    EXPECT_EQ(failed.status, 1) << c.arguments;
    // Standard output stays empty on failure, so a redirected export never holds the complaint.
    EXPECT_EQ(failed.out, "") << c.arguments;
    EXPECT_EQ(failed.err, c.error) << c.arguments;
  }
  EXPECT_FALSE(exists("NEW.TXT"));
  EXPECT_EQ(directory_.read_file("OLD.TXT"), "old\r\n");
}

// Status 2 tells wrong usage from the 1 of a failed run. None of the named files exists, yet the
// answer is the usage line: the arguments are counted before a file is opened. Both too few and
// too many are tried.
TEST_F(CsvProgram, WrongUsageShowsTheRightFormWithStatus2) {
  const struct {
    std::string arguments, error;
  } cases[] = {
      {"--export", "tolvek: usage: tolvek --export FILE\n"},
      {"--export a b", "tolvek: usage: tolvek --export FILE\n"},
      {"--import a.csv", "tolvek: usage: tolvek --import CSVFILE NEWFILE\n"},
      {"--import a.csv B.TXT c", "tolvek: usage: tolvek --import CSVFILE NEWFILE\n"},
  };
  for (const auto& c : cases) {
    const Outcome wrong = run(c.arguments);
    EXPECT_EQ(wrong.status, 2) << c.arguments;
    EXPECT_EQ(wrong.out, "") << c.arguments;
    EXPECT_EQ(wrong.err, c.error) << c.arguments;
  }
  EXPECT_FALSE(exists("TOLVEK.QOB"));
}

}  // namespace
}  // namespace tolvek::testing
