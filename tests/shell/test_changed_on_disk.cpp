// Someone else changes the collection's file while its records are in
// memory: every save that would replace it asks first, and only then.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "os/command_line.h"
#include "os/module_profile.h"
#include "programs/command_runner.h"
#include "programs/programs_workspace.h"
#include "records/record_list.h"
#include "support/collection.h"
#include "support/scenario.h"

namespace tolvek {
namespace {

namespace fs = std::filesystem;
using testing::numbered_collection;
using testing::Scenario;

const std::string COINS = numbered_collection(2);
// Of the same size as COINS, so that only the change time can tell.
const std::string THEIRS = testing::collection({{{0, "Them 1"}}, {{0, "Them 2"}}});

timespec modified(const Scenario& s, const char* name) {
  struct stat st {};
  ::stat(s.path(name).c_str(), &st);
  return st.st_mtim;
}

void set_modified(const Scenario& s, const char* name, timespec when) {
  const timespec times[2] = {when, when};
  ::utimensat(AT_FDCWD, s.path(name).c_str(), times, 0);
}

// How the other program changes COINS.TXT, each touching one thing the save
// compares; `left` is what the file holds afterwards (empty: gone).
struct Change {
  const char* name;
  std::function<void(const Scenario&)> make;
  std::string left;
};

void PrintTo(const Change& c, std::ostream* out) { *out << c.name; }

const Change CHANGES[] = {
    {"RewrittenLonger", [](const Scenario& s) { s.write_file("COINS.TXT", COINS + COINS); }, COINS + COINS},
    {"RewrittenSameSizeAndANanosecondLater",
     [](const Scenario& s) {
       timespec when = modified(s, "COINS.TXT");
       s.write_file("COINS.TXT", THEIRS);
       when.tv_nsec = (when.tv_nsec + 1) % 1000000000;
       set_modified(s, "COINS.TXT", when);
     },
     THEIRS},
    {"ReplacedByAnotherFileOfTheSameSizeAndTime",
     [](const Scenario& s) {
       const timespec when = modified(s, "COINS.TXT");
       s.write_file("COINS.NEW", THEIRS);
       set_modified(s, "COINS.NEW", when);
       fs::rename(s.path("COINS.NEW"), s.path("COINS.TXT"));
     },
     THEIRS},
    {"Deleted", [](const Scenario& s) { fs::remove(s.path("COINS.TXT")); }, ""},
};

// The saves that replace the collection, after an edit of record 1.
struct Save {
  const char* name;
  const char* keys;
  const char* typed;          // a file name typed after the keys, then Enter
  const char* after_proceed;  // keys the save asks for after the question
  int status;                 // of the run after Proceed: 0 when the program ended
  const char* done;           // on row 0 then
};

const Save SAVES[] = {
    {"Save", "Esc S", "", "", -1, "File saved"},
    {"AsOntoIt", "Esc A Enter", "", "", -1, "File saved"},
    {"AsOntoItSpeltAnotherWay", "Esc A S-F10", "./COINS.TXT", "", -1, "File saved"},
    {"Exit", "Esc E E", "", "", 0, "Thank You"},
    // The command clears memory, which asks, and pauses for a key.
    {"AltKeyCommand", "A-F1", "", "P x", -1, "MAIN MENU"},
};

// The commands the program starts, without starting them.
class NoCommands {
 public:
  NoCommands() {
    started().clear();
    programs_workspace().command_line_runner = [](const std::string& command, const std::vector<std::string>&) {
      started().push_back(command);
      if (child()) child()();
      return 0;
    };
  }
  ~NoCommands() {
    programs_workspace().command_line_runner = run_command_line;
    child() = nullptr;
  }
  NoCommands(const NoCommands&) = delete;
  NoCommands& operator=(const NoCommands&) = delete;
  static std::vector<std::string>& started() {
    static std::vector<std::string> commands;
    return commands;
  }
  // What the command does to the files.
  static std::function<void()>& child() {
    static std::function<void()> action;
    return action;
  }
};

bool row_holds(const Scenario& s, int row, std::string_view text) {
  return s.row(row).find(text) != std::string::npos;
}

std::string file_or_empty(const Scenario& s, const char* name) { return s.exists(name) ? s.read_file(name) : ""; }

class ChangedOnDisk : public ::testing::TestWithParam<std::tuple<Change, Save>> {
 protected:
  // The edit, the change behind the program's back, the save and its question.
  void start(Scenario& s) {
    s.write_file("COINS.TXT", COINS);
    s.then([] { module_profile().set_alt_command(0, "ls"); });
    s.keys("X").then([&] { change().make(s); }).keys(save().keys);
    if (*save().typed != '\0') s.type(save().typed).keys("Enter");
    s.then([&] {
      asked = row_holds(s, 0, "FILE CHANGED ON DISK");
      profile = s.read_file("TOLVEK.QOB");
    });
    s.keys("Right").then([&] { proceed_line = s.row(24); });
  }
  const Change& change() const { return std::get<0>(GetParam()); }
  const Save& save() const { return std::get<1>(GetParam()); }

  NoCommands commands;
  bool asked = false;
  std::string profile;
  std::string proceed_line;
};

TEST_P(ChangedOnDisk, CancelWritesNothing) {
  for (const char* answer : {"C", "Esc"}) {
    SCOPED_TRACE(answer);
    Scenario s;
    start(s);
    s.keys(answer);
    EXPECT_EQ(s.run({"COINS.TXT"}), -1);
    EXPECT_TRUE(asked);
    const std::string name = *save().typed != '\0' ? save().typed : "COINS.TXT";
    EXPECT_NE(proceed_line.find("Replace " + name + " (changed on disk) With the Records in Memory"),
              std::string::npos)
        << proceed_line;
    EXPECT_TRUE(row_holds(s, 0, "MAIN MENU")) << s.row(0);
    EXPECT_EQ(file_or_empty(s, "COINS.TXT"), change().left);
    EXPECT_EQ(s.read_file("TOLVEK.QOB"), profile);
    EXPECT_TRUE(NoCommands::started().empty());
    EXPECT_EQ(record_store().records.line(0, 0), "Xoin 1\n");
  }
}

TEST_P(ChangedOnDisk, ProceedWritesTheRecordsInMemory) {
  Scenario s;
  start(s);
  s.keys("P").keys(save().after_proceed);
  EXPECT_EQ(s.run({"COINS.TXT"}), save().status);
  EXPECT_TRUE(asked);
  EXPECT_EQ(s.read_file("COINS.TXT").substr(0, 6), "Xoin 1");
  EXPECT_TRUE(row_holds(s, 0, save().done)) << s.row(0);
  EXPECT_EQ(NoCommands::started().size(), *save().after_proceed != '\0' ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    DataSafety, ChangedOnDisk, ::testing::Combine(::testing::ValuesIn(CHANGES), ::testing::ValuesIn(SAVES)),
    [](const auto& test) { return std::string(std::get<0>(test.param).name) + "_" + std::get<1>(test.param).name; });

// What the program itself did to the file is no change to ask about: each
// script ends with a save of COINS.TXT that must go through at once.
struct OwnWrite {
  const char* name;
  std::string file;
  std::function<void(Scenario&)> keys;
  int status;           // of the run: -1 when the keys ran out
  const char* message;  // on row 0 at the end
};

void PrintTo(const OwnWrite& w, std::ostream* out) { *out << w.name; }

// Ends with a record that the file cut short, which the sort cannot keep in
// memory: it goes out to DIDUVI.TMP and is loaded back from there.
const std::string SHORT_LAST = COINS + "Coin 3\r\n";

const OwnWrite OWN_WRITES[] = {
    {"SavedTwice", COINS, [](Scenario& s) { s.keys("X Esc S S"); }, -1, "File saved"},
    {"SavedThenExit", COINS, [](Scenario& s) { s.keys("X Esc S E E"); }, 0, "Thank You"},
    {"SortedInMemoryThenSaved", COINS, [](Scenario& s) { s.keys("X Esc U S S 3 P Esc S"); }, -1, "File saved"},
    {"SortedThroughTheFileThenSaved", SHORT_LAST, [](Scenario& s) { s.keys("X Esc U S S 3 P Esc S"); }, -1,
     "File saved"},
    {"NewFileThenSaved", COINS,
     [](Scenario& s) { s.keys("Esc N S-F10").type("NEW.TXT").keys("Enter P").type("Mine").keys("Esc S"); }, -1,
     "File saved"},
    {"SavedAsAnotherThenSaved", COINS,
     [](Scenario& s) { s.keys("Esc A S-F10").type("OTHER.TXT").keys("Enter C X Esc S"); }, -1, "File saved"},
    // The command rewrote the file; the records came back from it.
    {"AltKeyCommandThenSaved", COINS,
     [](Scenario& s) {
       s.then([] { module_profile().set_alt_command(0, "ls"); });
       // The pause after the command drops keys typed ahead.
       s.keys("X A-F1 P x").then([] {}).keys("S");
     },
     -1, "File saved"},
};

class OwnWriteTest : public ::testing::TestWithParam<OwnWrite> {};

TEST_P(OwnWriteTest, AsksNothing) {
  NoCommands commands;
  Scenario s;
  s.write_file("COINS.TXT", GetParam().file);
  NoCommands::child() = [&s] { s.write_file("COINS.TXT", THEIRS); };
  GetParam().keys(s);
  EXPECT_EQ(s.run({"COINS.TXT"}), GetParam().status) << s.row(0);
  EXPECT_TRUE(row_holds(s, 0, GetParam().message)) << s.row(0);
}

INSTANTIATE_TEST_SUITE_P(DataSafety, OwnWriteTest, ::testing::ValuesIn(OWN_WRITES),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(DataSafety, TheFileACommandLeftIsWhatTheNextSaveKeeps) {
  NoCommands commands;
  Scenario s;
  s.write_file("COINS.TXT", COINS);
  NoCommands::child() = [&s] { s.write_file("COINS.TXT", THEIRS); };
  s.then([] { module_profile().set_alt_command(0, "ls"); });
  s.keys("X A-F1 P x").then([] {}).keys("C X Esc S");
  s.run({"COINS.TXT"});
  EXPECT_TRUE(row_holds(s, 0, "File saved")) << s.row(0);
  // Continue comes back to the column of the edit before the command.
  EXPECT_EQ(s.read_file("COINS.TXT"), "TX" + THEIRS.substr(2));
}

// After each of these the file is still watched: the one the records last
// went to, whatever else the program wrote or read meanwhile.
struct StillWatched {
  const char* name;
  std::string file;
  std::function<void(Scenario&)> keys;  // ending on the record screen
  const char* watched;
};

void PrintTo(const StillWatched& w, std::ostream* out) { *out << w.name; }

const StillWatched STILL_WATCHED[] = {
    {"Loaded", COINS, [](Scenario& s) { s.keys("X"); }, "COINS.TXT"},
    {"Saved", COINS, [](Scenario& s) { s.keys("X Esc S C"); }, "COINS.TXT"},
    {"SavedUnderAnotherName", COINS, [](Scenario& s) { s.keys("Esc A S-F10").type("OTHER.TXT").keys("Enter C X"); },
     "OTHER.TXT"},
    {"MadeNew", COINS, [](Scenario& s) { s.keys("Esc N S-F10").type("NEW.TXT").keys("Enter P").type("Mine"); },
     "NEW.TXT"},
    {"SortedInMemory", COINS, [](Scenario& s) { s.keys("X Esc U S S 3 P"); }, "COINS.TXT"},
    {"SortedThroughTheFile", SHORT_LAST, [](Scenario& s) { s.keys("X Esc U S S 3 P"); }, "COINS.TXT"},
    {"ReloadedAfterACommand", COINS,
     [](Scenario& s) {
       s.then([] { module_profile().set_alt_command(0, "ls"); });
       s.keys("X A-F1 P x").then([] {}).keys("C");
     },
     "COINS.TXT"},
};

class StillWatchedTest : public ::testing::TestWithParam<StillWatched> {};

TEST_P(StillWatchedTest, AChangeAfterwardsIsAskedAbout) {
  NoCommands commands;
  Scenario s;
  s.write_file("COINS.TXT", GetParam().file);
  GetParam().keys(s);
  s.then([&] { s.write_file(GetParam().watched, THEIRS + THEIRS); }).keys("Esc S");
  s.run({"COINS.TXT"});
  EXPECT_TRUE(row_holds(s, 0, "FILE CHANGED ON DISK")) << s.row(0);
  EXPECT_EQ(s.read_file(GetParam().watched), THEIRS + THEIRS);
}

INSTANTIATE_TEST_SUITE_P(DataSafety, StillWatchedTest, ::testing::ValuesIn(STILL_WATCHED),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace tolvek
