// The main menu's file items and the exit sequence, with their exact effects
// on the files.
#include <gtest/gtest.h>

#include <filesystem>

#include "records/record_list.h"
#include "shell/session.h"
#include "support/arrivals.h"
#include "support/collection.h"
#include "support/scenario.h"

namespace tolvek {
namespace {

using testing::numbered_collection;
using testing::Scenario;

std::string repeated(const std::string& text, int times) {
  std::string result;
  for (int i = 0; i < times; ++i) result += text;
  return result;
}

// The file exists as soon as the name is entered, before any save. On disk there are 31 records of
// 18 blank lines, 558 line ends, while memory holds a single blank record.
TEST(MainMenu, NewWritesThirtyOneBlankRecordsAndShowsOne) {
  Scenario s;
  s.keys("N S-F10").type("NEW.TXT").keys("Enter");
  s.run();
  EXPECT_EQ(s.read_file("NEW.TXT"), repeated("\r\n", 31 * 18));
  EXPECT_EQ(record_store().records.size(), 1);
  EXPECT_EQ(session().current_path, "NEW.TXT");
  EXPECT_EQ(s.row(0).substr(40, 9), "Record: 1");
}

TEST(MainMenu, NewNeverReplacesACollectionOnDisk) {
  Scenario s;
  s.write_file("COINS.TXT", numbered_collection(2));
  // New offers the collection's own name; accepting it must not blank the file.
  s.keys("Esc N Enter");
  s.run({"COINS.TXT"});
  // The arrival is the screen the program came to together with its message, so this one check
  // covers both. The row check after it shows that the message is also drawn.
  EXPECT_EQ(session().arrival, main_menu_with(MessageId::invalid_entry));
  EXPECT_NE(s.row(0).find("Invalid Entry"), std::string::npos);
  EXPECT_EQ(s.read_file("COINS.TXT"), numbered_collection(2));
  // Two loaded records and the blank slot that follows them, so 3 means the collection in memory
  // was not touched.
  EXPECT_EQ(record_store().records.size(), 3);
  EXPECT_EQ(session().current_path, "COINS.TXT");
}

TEST(MainMenu, NewNeverCreatesAFileNamedAfterTheSearchPattern) {
  Scenario s;
  s.keys("N Enter");  // New offers the default pattern, dir/*.*, when nothing is loaded
  s.run();
  EXPECT_EQ(session().arrival, main_menu_with(MessageId::read_error));
  // An asterisk is an ordinary character in a Unix file name, so creating "*.*" would succeed and
  // leave a real file behind.
  EXPECT_FALSE(s.exists("*.*"));
}

TEST(MainMenu, SaveWritesTheCollectionAndSaysSo) {
  Scenario s;
  s.write_file("COINS.TXT", numbered_collection(2));
  // X overwrites the C of "Coin 1" and adds no character, which is why the size compared below
  // must equal that of the original file.
  s.keys("X Esc S");
  s.run({"COINS.TXT"});
  EXPECT_EQ(session().arrival, main_menu_with(MessageId::file_saved));
  EXPECT_NE(s.row(0).find("File saved"), std::string::npos);
  const std::string saved = s.read_file("COINS.TXT");
  EXPECT_EQ(saved.substr(0, 8), "Xoin 1\r\n");
  // The blank record that follows a loaded file is the program's, not saved.
  EXPECT_EQ(saved.size(), numbered_collection(2).size());
}

TEST(MainMenu, SaveAsThatCannotWriteKeepsEverything) {
  Scenario s;
  s.write_file("COINS.TXT", numbered_collection(2));
  // The folder "missing" does not exist, so the file cannot be created there.
  s.keys("Esc A S-F10").type("missing/COINS.TXT").keys("Enter");
  s.run({"COINS.TXT"});
  EXPECT_EQ(session().arrival, main_menu_with(MessageId::write_error));
  EXPECT_NE(s.row(0).find("Write error"), std::string::npos);
  // The new name is taken over only when the write succeeds. Otherwise a later Save would aim at
  // the place that has just failed.
  EXPECT_EQ(session().current_path, "COINS.TXT");
  EXPECT_EQ(record_store().records.size(), 3);
  EXPECT_EQ(s.read_file("COINS.TXT"), numbered_collection(2));
}

TEST(MainMenu, ContinueReturnsToTheRecordBeingEdited) {
  Scenario s;
  s.write_file("COINS.TXT", numbered_collection(5));
  // Two PgDn lead from record 1 to record 3, and Down to its second line. Records count from 1 and
  // lines from 0, hence 3 and 1 below.
  s.keys("PgDn PgDn Down Esc C");
  s.run({"COINS.TXT"});
  EXPECT_EQ(session().current_record, 3);
  EXPECT_EQ(session().current_line, 1);
  EXPECT_EQ(s.row(0).substr(40, 9), "Record: 3");
}

// However deep in an edit the records run out of memory, the program goes
// to the main menu with "Memory full", and Continue keeps it there; another
// choice leaves it.
TEST(MainMenu, MemoryFullShowsTheMainMenuUntilAnotherChoiceThanContinue) {
  Scenario s;
  s.write_file("COINS.TXT", numbered_collection(2));
  std::string after_continue;
  // The step runs where the program would read its next key, so the exception starts inside the
  // record editor and has to travel from there up to the main menu.
  s.keys("PgDn").then([] { throw MemoryFull{}; });
  // Row 0 is copied right after C, because U then replaces the screen. The string is declared
  // outside the step so that it can be checked once run() is over.
  s.keys("C").then([&] { after_continue = s.row(0); });
  s.keys("U");
  s.run({"COINS.TXT"});
  EXPECT_NE(after_continue.find("Memory full"), std::string::npos) << after_continue;
  EXPECT_NE(s.row(0).find("UTILITIES MENU"), std::string::npos) << s.row(0);
}

TEST(MainMenu, ClearMemoryAsksFirst) {
  Scenario declined;
  declined.write_file("COINS.TXT", numbered_collection(2));
  // M asks, and C declines: the main menu returns without a message and the 2 records and their
  // blank slot are still there.
  declined.keys("Esc M C");
  declined.run({"COINS.TXT"});
  EXPECT_EQ(session().arrival, arrival_at(Destination::main_menu));
  EXPECT_EQ(record_store().records.size(), 3);

  Scenario proceeded;
  proceeded.write_file("COINS.TXT", numbered_collection(2));
  proceeded.keys("Esc M P");
  proceeded.run({"COINS.TXT"});
  // The record screen follows with one blank record.
  ASSERT_EQ(record_store().records.size(), 1);
  // A blank line in memory is a lone LF, not an empty string.
  EXPECT_EQ(record_store().records.line(0, 0), "\n");
}

class ExitSequence : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fixed clock makes the run-log line predictable to the last character. It must be set
    // before run(), since start-up already reads files and may take the time.
    s.set_time(2026, 12, 22, 10, 30, 0);
    s.write_file("COINS.TXT", numbered_collection(2));
  }
  Scenario s;
};

TEST_F(ExitSequence, ExitWritesTheRecordsTheProfileAndTheSettings) {
  s.keys("X Esc E E");
  EXPECT_EQ(s.run({"COINS.TXT"}), 0);
  EXPECT_EQ(s.read_file("COINS.TXT").substr(0, 8), "Xoin 1\r\n");
  EXPECT_EQ(s.read_file("TOLVEK.QOB").size(), 3838u);
  const std::string settings = s.read_file("QOVIEW.QOB");
  ASSERT_EQ(settings.size(), 2000u);
  // The line starts at offset 198 + 72 = 270 and has 61 characters: 9 for the name and its spaces,
  // 24 for each time, 3 spaces between them and the line end. The zero byte checked next is
  // therefore at 331.
  const std::string line = settings.substr(198 + 72, 61);
  EXPECT_EQ(line, "Tolvek   Tue Dec 22 10:30:00 2026   Tue Dec 22 10:30:00 2026\n");
  EXPECT_EQ(settings[198 + 72 + 61], '\0');
  // The farewell alone on row 0, the cursor on row 21.
  EXPECT_EQ(s.row(0).substr(21, 37), "Thank You For Using An Ondrix Product");
  EXPECT_EQ(s.row(10).find_first_not_of(' '), std::string::npos);
  EXPECT_EQ(s.console().shown_cursor().row, 21);
}

TEST_F(ExitSequence, AbortWritesNothing) {
  std::string profile_at_start;
  // Reads the profile during the run, just before the exit menu, and compares with that copy
  // instead of expecting no file, so whatever start-up did to it does not count against Abort.
  s.keys("X Esc").then([&] { profile_at_start = s.read_file("TOLVEK.QOB"); }).keys("E A");
  EXPECT_EQ(s.run({"COINS.TXT"}), 0);
  EXPECT_EQ(s.read_file("COINS.TXT"), numbered_collection(2));
  EXPECT_EQ(s.read_file("TOLVEK.QOB"), profile_at_start);
  // QOVIEW.QOB as start-up made it: no run-log line.
  EXPECT_EQ(s.read_file("QOVIEW.QOB")[198 + 72], '\0');
}

TEST_F(ExitSequence, CancelAndEscReturnToTheMainMenu) {
  // Both ways out of the exit menu are tried in a Scenario of their own, as each needs a run from
  // the start.
  for (const char* keys : {"Esc E C", "Esc E Esc"}) {
    Scenario scenario;
    scenario.write_file("COINS.TXT", numbered_collection(2));
    scenario.keys(keys);
    // -1 tells that the keys ran out while the program was still going; a finished exit sequence
    // gives 0, as in the tests above.
    EXPECT_EQ(scenario.run({"COINS.TXT"}), -1) << keys;
    EXPECT_EQ(session().arrival, arrival_at(Destination::main_menu)) << keys;
    EXPECT_EQ(record_store().records.size(), 3) << keys;
  }
}

TEST_F(ExitSequence, EscOnTheMainMenuWithRecordsStartsTheExitSequence) {
  // The first Esc leaves the record screen, the second opens the exit menu, and A ends the run
  // without writing. A result of 0 shows that the second Esc did lead there.
  s.keys("Esc Esc A");
  EXPECT_EQ(s.run({"COINS.TXT"}), 0);
}

TEST_F(ExitSequence, ExitWithNoRecordsWritesOnlyTheSettings) {
  // Uses its own Scenario because the fixture's folder already contains COINS.TXT, which would be
  // counted below.
  Scenario empty;
  empty.keys("E E");
  EXPECT_EQ(empty.run(), 0);
  EXPECT_EQ(empty.read_file("QOVIEW.QOB").size(), 2000u);
  // The default-made iterator marks the end, so this counts the entries of the folder. Two are
  // expected, QOVIEW.QOB among them, and a collection or any other extra file would make it more.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(empty.dir()), {}), 2);
}

TEST_F(ExitSequence, ExitThatCannotWriteTheCollectionKeepsItAndTheOldFile) {
  struct Case {
    const char* name;
    // Called in the middle of the run, after the load and the edit, so the folder is sound at
    // start-up and gone when Exit writes.
    std::function<void(Scenario&)> break_folder;
  };
  const Case cases[] = {
      {"folder missing", [](Scenario& sc) { std::filesystem::rename(sc.path("box"), sc.path("kept")); }},
      {"folder a regular file",
       [](Scenario& sc) {
         // The rename comes first because it frees the name "box" for the regular file, and it
         // keeps the old collection under "kept" for the last check.
         std::filesystem::rename(sc.path("box"), sc.path("kept"));
         sc.write_file("box", "not a folder");
       }},
  };
  for (const Case& c : cases) {
    Scenario scenario;
    std::filesystem::create_directory(scenario.path("box"));
    scenario.write_file("box/COINS.TXT", numbered_collection(2));
    // The collection is gone from its place: Exit asks first, Proceed meets the fault.
    scenario.keys("X Esc").then([&] { c.break_folder(scenario); }).keys("E E P");
    // A failed write must not end the program, as the edit then exists in memory alone. So the run
    // returns -1, and the first line still reads "Xoin 1".
    EXPECT_EQ(scenario.run({"box/COINS.TXT"}), -1) << c.name;
    EXPECT_EQ(session().arrival, main_menu_with(MessageId::write_error)) << c.name;
    EXPECT_NE(scenario.row(0).find("Write error"), std::string::npos) << c.name;
    EXPECT_EQ(record_store().records.line(0, 0), "Xoin 1\n") << c.name;
    EXPECT_EQ(scenario.read_file("kept/COINS.TXT"), numbered_collection(2)) << c.name;
  }
}

}  // namespace
}  // namespace tolvek
