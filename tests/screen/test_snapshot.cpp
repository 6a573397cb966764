/*
 * Checks the text copy of the screen that save_snapshot appends to a file, one block of 25 lines
 * for each call. The tests draw on the shared screen, save, and then compare both the bytes in the
 * file and the message left on row 0. The current directory and PATH, set up by the scenario,
 * decide which file gets the block. The message is drawn after the screen has been copied, so it
 * turns up only in the next block.
 */
#include "screen/snapshot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dialog/dialog_fixture.h"
#include "dialog/status_line.h"
#include "os/control_codes.h"
#include "screen/drawing.h"
#include "screen/screen_settings.h"
#include "screen/video.h"
#include "support/scenario.h"

namespace tolvek {
namespace {

using testing::DialogTest;

constexpr size_t LINE = 81;  // 79 characters, CR, LF
constexpr size_t BLOCK = 25 * LINE;

class Snapshot : public DialogTest {
 protected:
  // A temporary current directory and a PATH of our own choosing.
  testing::Scenario files_;

  // Row 12 of block 1 starts at 2025 + 12 * 81 = 2997. substr throws when the start lies past the
  // end, so tests check the file's size first.
  static std::string line_of(const std::string& file, size_t block, int row) {
    return file.substr(block * BLOCK + row * LINE, LINE);
  }
  static bool confirmed() { return text_at(0, 38, 12) == "SCREEN SAVED"; }
  static bool refused() { return text_at(0, 38, 11) == "Write error"; }
};

TEST_F(Snapshot, TwoSnapshotsDifferOnlyInTheConfirmationOnRowZero) {
  show_status(HINT_F1_HELP, MessageId::main_menu);
  put_text("Grade: Very Fine", 12, 20, ENTRY_DATA);
  save_snapshot();
  save_snapshot();

  const std::string file = files_.read_file("QOSNAP.HLP");
  ASSERT_EQ(file.size(), 2 * BLOCK);
  for (int row = 0; row < SCREEN_ROWS; ++row) {
    const std::string first = line_of(file, 0, row);
    EXPECT_EQ(first.substr(79), "\r\n") << "row " << row;
    // The first CR or LF stands at 79, so none is hidden among the characters of the row.
    EXPECT_EQ(first.find_first_of("\r\n"), 79u) << "row " << row;
    if (row > 0) {
      EXPECT_EQ(line_of(file, 1, row), first) << "row " << row;
    }
  }
  EXPECT_EQ(line_of(file, 0, 12).substr(20, 16), "Grade: Very Fine");
  EXPECT_EQ(line_of(file, 0, 0).substr(40, 9), "MAIN MENU");
  EXPECT_EQ(line_of(file, 1, 0).substr(38, 12), "SCREEN SAVED");
  EXPECT_TRUE(confirmed());
  EXPECT_EQ(cell(0, 38).attr, entry_attribute(ENTRY_MESSAGE));
  EXPECT_EQ(cell(0, 29).ch, screen_settings().character(ENTRY_MESSAGE));
}

TEST_F(Snapshot, SavesColumnsUpToSeventyEightAndBlanksForZeroAndEndOfFile) {
  put_text("edge", 5, 76, ENTRY_DATA);
  set_cursor(6, 10);
  put_char(26);
  set_cursor(7, 10);
  put_char(0);
  put_text("after", 7, 11, ENTRY_DATA);
  save_snapshot();

  const std::string file = files_.read_file("QOSNAP.HLP");
  ASSERT_EQ(file.size(), BLOCK);
  // The text covers columns 76 to 79, but a line ends with column 78, so its last letter is
  // missing.
  EXPECT_EQ(line_of(file, 0, 5).substr(76), "edg\r\n");
  // Column 10 held the 26, which DOS programs take as the end of a text file; its neighbours show
  // that nothing shifted.
  EXPECT_EQ(line_of(file, 0, 6).substr(9, 3), "   ");
  EXPECT_EQ(line_of(file, 0, 7).substr(10, 6), " after");
}

TEST_F(Snapshot, AppendsToTheFileFoundAlongPath) {
  std::filesystem::create_directory(files_.path("share"));
  files_.write_file("share/QOSNAP.HLP", "earlier\r\n");
  // The first directory does not exist, so the search has to go on to the second.
  files_.set_env("PATH", "/nonexistent:" + files_.path("share"));
  save_snapshot();

  EXPECT_FALSE(files_.exists("QOSNAP.HLP"));
  const std::string file = files_.read_file("share/QOSNAP.HLP");
  // 9 is the length of the earlier line with its CR and LF.
  EXPECT_EQ(file.size(), 9 + BLOCK);
  EXPECT_EQ(file.substr(0, 9), "earlier\r\n");
}

TEST_F(Snapshot, PrefersTheCurrentDirectoryOverPath) {
  std::filesystem::create_directory(files_.path("share"));
  // Both files exist and are empty, so their sizes tell which one was chosen.
  files_.write_file("share/QOSNAP.HLP", "");
  files_.write_file("QOSNAP.HLP", "");
  files_.set_env("PATH", files_.path("share"));
  save_snapshot();

  EXPECT_EQ(files_.read_file("QOSNAP.HLP").size(), BLOCK);
  EXPECT_EQ(files_.read_file("share/QOSNAP.HLP").size(), 0u);
}

TEST_F(Snapshot, FileThatCannotBeOpenedSaysWriteError) {
  // A directory cannot be opened for writing, not even by root, whom file permissions would not
  // stop.
  std::filesystem::create_directory(files_.path("QOSNAP.HLP"));
  save_snapshot();
  EXPECT_FALSE(confirmed());
  EXPECT_TRUE(refused());
  EXPECT_EQ(console_.bells(), 0);
}

TEST_F(Snapshot, FailedWriteSaysWriteError) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no full device here";
  // /dev/full opens normally and refuses the data with "no space left", so the failure comes after
  // the open, and with buffered output perhaps not before the flush.
  std::filesystem::create_symlink("/dev/full", files_.path("QOSNAP.HLP"));
  save_snapshot();
  EXPECT_FALSE(confirmed());
  EXPECT_TRUE(refused());
}

}  // namespace
}  // namespace tolvek
