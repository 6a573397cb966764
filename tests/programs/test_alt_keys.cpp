// The Alt-F keys: entering their commands with Makealt and running them,
// with a stand-in for the command interpreter.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>

#include "os/module_profile.h"
#include "records/record_list.h"
#include "shell/session.h"
#include "support/collection.h"
#include "support/planted_link.h"
#include "support/scenario.h"
#include "support/stand_in.h"

namespace tolvek {
namespace {

using testing::numbered_collection;
using testing::Runner;
using testing::StandIn;

// Makealt, 3, Command: the text lands on the Alt-F3 row and the key menu
// opens again.
TEST_F(Runner, MakealtStoresTheCommandAndShowsItOnTheMap) {
  s.keys("U M 3 C").type("DIR /W").keys("Enter");
  s.run();
  EXPECT_EQ(module_profile().alt_command(2), "DIR /W");
  EXPECT_TRUE(row_holds(0, "CUSTOM FUNCTION KEYS"));
  EXPECT_TRUE(s.screen_text().find("DIR /W") != std::string::npos);
}

class AltKeys : public Runner {
 protected:
  void SetUp() override { s.write_file("COINS.TXT", numbered_collection(3)); }
  void store(int k, const char* command) {
    s.then([k, command] { module_profile().set_alt_command(k, command); });
  }
};

TEST_F(AltKeys, ACommandOutsideTheFamilySavesClearsRunsAndLoadsAgain) {
  store(0, "ls");
  std::string file_when_run;
  child = [&] { file_when_run = s.read_file("COINS.TXT"); };
  s.keys("X A-F1 P x");
  s.run({"COINS.TXT"});
  EXPECT_EQ(last_command(), "ls");
  EXPECT_EQ(file_when_run.substr(0, 6), "Xoin 1");
  EXPECT_EQ(record_store().records.line(0, 0), "Xoin 1\n");
  EXPECT_TRUE(row_holds(0, "MAIN MENU"));
}

TEST_F(AltKeys, AFailedCommandStillLoadsTheSavedRecordsAgain) {
  store(0, "no-such-command");
  status = 127;
  s.keys("X A-F1 P");
  s.run({"COINS.TXT"});
  EXPECT_TRUE(row_holds(0, "Buffer full"));
  EXPECT_EQ(s.read_file("COINS.TXT").substr(0, 6), "Xoin 1");
  ASSERT_EQ(record_store().records.size(), 4);
  EXPECT_EQ(record_store().records.line(0, 0), "Xoin 1\n");
}

TEST_F(AltKeys, AFamilyCommandLeavesTheRecordsAlone) {
  store(1, "qofile");
  s.then([] {
    module_profile().set_default_directory("/coins/");
    module_profile().set_file_filter("*.TXT");
    module_profile().set_last_file_name("A.TXT");
  });
  s.keys("Esc A-F2");
  s.run({"COINS.TXT"});
  EXPECT_EQ(last_command(), "QOFILE '/coins/' '*.TXT' 'A.TXT'");
  EXPECT_EQ(record_store().records.size(), 4);
  StandIn typed;
  typed.s.then([] { module_profile().set_alt_command(1, "QoFiLe *.TXT"); });
  typed.s.keys("A-F2");
  typed.s.run();
  EXPECT_EQ(typed.last_command(), "QoFiLe *.TXT");
}

TEST_F(AltKeys, AnEmptyKeySaysSo) {
  s.keys("A-F5");
  s.run({"COINS.TXT"});
  EXPECT_TRUE(row_holds(0, "Alt-Key not defined"));
  EXPECT_TRUE(started.empty());
}

TEST_F(AltKeys, ARecordsFileThatCannotBeWrittenKeepsTheRecordsAndRunsNothing) {
  store(0, "ls");
  s.then([&] { std::filesystem::remove(s.path("COINS.TXT")); std::filesystem::create_directory(s.path("COINS.TXT")); });
  // The file is gone from its place: the save asks first, Proceed meets the fault.
  s.keys("X A-F1 P");
  s.run({"COINS.TXT"});
  EXPECT_TRUE(row_holds(0, "Write error"));
  EXPECT_TRUE(started.empty());
  EXPECT_EQ(record_store().records.line(0, 0), "Xoin 1\n");
}

// A TOLVEK.QOB that someone else may have written: its Alt-F commands stay
// off; what the user enters with Makealt in this run is theirs. The
// message's last letter lies under the menu's bar on the right.
constexpr std::string_view NOT_YOURS = "Alt-F off: TOLVEK.QOB not yours";
struct ProfileCase {
  const char* name;
  mode_t mode;
  bool others_file;
  bool runs;
};

class AltKeysFromProfileAsUser : public AltKeys, public ::testing::WithParamInterface<ProfileCase> {
 protected:
  // A first run makes TOLVEK.QOB; the test's run then reads it as given.
  void make_profile(mode_t mode, bool others_file) {
    s.run();
    const std::string profile = s.path("TOLVEK.QOB");
    ASSERT_EQ(::chmod(profile.c_str(), mode), 0);
    if (others_file) {
      ASSERT_EQ(::chown(profile.c_str(), testing::OTHER_USER, testing::OTHER_USER), 0);
    }
  }
};

void PrintTo(const ProfileCase& c, std::ostream* out) { *out << c.name; }

const ProfileCase PROFILE_CASES[] = {
    {"Own", 0644, false, true},
    {"WritableByOwnGroup", 0664, false, true},
    {"WritableByAll", 0666, false, false},
    {"AnotherUsers", 0644, true, false},
};

TEST_P(AltKeysFromProfileAsUser, RunOnlyFromTheUsersOwnProfile) {
  const ProfileCase& c = GetParam();
  if (c.others_file && !testing::can_give_files_away()) GTEST_SKIP() << "only root can give a file away";
  make_profile(c.mode, c.others_file);
  store(0, "ls");
  // A command that runs asks first whether to write the records out.
  s.keys(c.runs ? "Esc A-F1 P" : "Esc A-F1");
  s.run({"COINS.TXT"});
  if (c.runs) {
    EXPECT_EQ(last_command(), "ls");
  } else {
    EXPECT_TRUE(started.empty()) << last_command();
    EXPECT_TRUE(row_holds(0, NOT_YOURS)) << s.row(0);
    EXPECT_EQ(record_store().records.size(), 4) << "the records stay loaded";
  }
}

INSTANTIATE_TEST_SUITE_P(NotYours, AltKeysFromProfileAsUser, ::testing::ValuesIn(PROFILE_CASES),
                         [](const auto& test) { return std::string(test.param.name); });

using AltKeysAsUser = AltKeys;

TEST_F(AltKeysAsUser, NotYoursProfileStillShowsTheMapAndRunsWhatIsEnteredNow) {
  s.run();
  ASSERT_EQ(::chmod(s.path("TOLVEK.QOB").c_str(), 0666), 0);
  store(1, "planted");
  s.keys("Esc S-F3");
  s.then([&] { EXPECT_NE(s.screen_text().find("planted"), std::string::npos) << s.screen_text(); });
  s.keys("Esc U M 1 C").type("ls").keys("Enter Esc A-F1 P x");
  s.then([&] { EXPECT_EQ(last_command(), "ls"); });
  s.keys("A-F2");
  s.run({"COINS.TXT"});
  EXPECT_EQ(started.size(), 1u) << last_command();
  EXPECT_TRUE(row_holds(0, NOT_YOURS)) << s.row(0);
}

TEST_F(AltKeys, ContinueAfterTheReloadShowsTheSameRecordNumber) {
  store(0, "ls");
  s.keys("PgDn PgDn A-F1 P x").then([] {}).keys("C");
  s.run({"COINS.TXT"});
  EXPECT_EQ(session().current_record, 3);
  EXPECT_EQ(s.row(3).substr(18, 6), "Coin 3");
}

}  // namespace
}  // namespace tolvek
