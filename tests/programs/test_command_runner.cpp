// Starting other programs: the runner's steps and failures, the launcher's
// and the utilities' command lines, with a stand-in for the command
// interpreter.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dialog/line_editor.h"
#include "os/module_profile.h"
#include "programs/command_runner.h"
#include "records/record_list.h"
#include "screen/screen_settings.h"
#include "support/collection.h"
#include "support/scenario.h"
#include "support/stand_in.h"

namespace tolvek {
namespace {

using testing::numbered_collection;
using testing::Runner;
using testing::Scenario;
using testing::StandIn;

// A typed command pauses unless it begins with exactly "QO".
TEST_F(Runner, TypedCommandsPauseUnlessTheyBeginWithQO) {
  struct Case {
    const char* command;
    bool pauses;
  };
  for (const Case c : {Case{"ls", true}, Case{"qoview", true}, Case{"QUIT", true}, Case{"COPY A B", true},
                       Case{"QOTEST", false}}) {
    StandIn t;
    bool paused = false;
    t.s.keys("F10 S-F10").type(c.command).keys("Enter");
    t.s.then([&] { paused = t.row_holds(0, "Press any key to continue"); });
    t.s.keys("x");
    t.s.run();
    EXPECT_EQ(t.last_command(), c.command);
    EXPECT_EQ(paused, c.pauses) << c.command;
    // Back at the launcher's menu either way.
    EXPECT_TRUE(t.row_holds(0, "HELP MENU")) << c.command;
  }
}

TEST_F(Runner, TheChildGetsTheTerminalAndTheCurrentSettings) {
  s.keys("F6");
  s.run();
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].command, "QOVIEW");
  EXPECT_TRUE(started[0].terminal_released);
  EXPECT_FALSE(s.console().released());
  // The run-log line of this run was in the file the child read.
  EXPECT_NE(started[0].settings_file.find("Tolvek   "), std::string::npos);
  // A family program's own screen is drawn over at once.
  EXPECT_EQ(s.console().redraws(), 1);
  EXPECT_NE(std::find(seen_environment.begin(), seen_environment.end(), "QOVIEW_QOB=" + s.path("QOVIEW.QOB")),
            seen_environment.end());
}

// The collection whose records are in memory is named to the child, which
// can then warn before it deletes or replaces that file.
TEST(RunnerEnvironment, NamesTheCollectionOnlyWhileItsRecordsAreInMemory) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    const char* keys;
    bool named;
  };
  const Case cases[] = {
      {"loaded", {"COINS.TXT"}, "F6", true},
      {"cleared from memory", {"COINS.TXT"}, "Esc M P F6", false},
      {"none loaded", {}, "F6", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandIn t;
    t.s.write_file("COINS.TXT", numbered_collection(2));
    t.s.keys(c.keys);
    t.s.run(c.arguments);
    ASSERT_EQ(t.started.size(), 1u);
    const auto named = std::find_if(t.seen_environment.begin(), t.seen_environment.end(),
                                    [](const std::string& entry) { return entry.starts_with("TOLVEK_FILE="); });
    ASSERT_EQ(named != t.seen_environment.end(), c.named);
    if (c.named) {
      EXPECT_TRUE(named->starts_with("TOLVEK_FILE=/"));
      EXPECT_TRUE(std::filesystem::equivalent(named->substr(12), t.s.path("COINS.TXT")));
    }
  }
}

TEST_F(Runner, ColoursTheChildWroteAreReadBack) {
  child = [&] {
    std::string settings = s.read_file("QOVIEW.QOB");
    settings[20 + 4 * 1] = 4;  // entry 1 on red
    s.write_file("QOVIEW.QOB", settings);
  };
  s.keys("F6");
  s.run();
  EXPECT_EQ(screen_settings().background(1), 4);
}

TEST_F(Runner, AFailedCommandIsBufferFullAndNothingIsReadBack) {
  status = 1;
  child = [&] {
    std::string settings = s.read_file("QOVIEW.QOB");
    settings[20 + 4 * 1] = 4;
    s.write_file("QOVIEW.QOB", settings);
  };
  s.keys("F6");
  s.run();
  EXPECT_TRUE(row_holds(0, "Buffer full"));
  EXPECT_NE(screen_settings().background(1), 4);
  EXPECT_FALSE(s.console().released());
}

// Wherever a command was started from, its failure leads to the main menu
// with "Buffer full", and nothing starts after it.
TEST(FailedCommand, SaysBufferFullFromEveryStart) {
  struct Case {
    const char* name;
    const char* keys;
    const char* alt_f1;  // the command stored for Alt-F1, if any
  };
  for (const Case& c : {Case{"LauncherItem", "F6", nullptr}, Case{"Gateway", "F10 S-F10 x Enter", nullptr},
                        Case{"TableView", "U T V", nullptr}, Case{"FileUtility", "U F", nullptr},
                        Case{"AltKey", "A-F1", "ls"}}) {
    SCOPED_TRACE(c.name);
    StandIn t;
    t.status = 1;
    if (c.alt_f1 != nullptr) t.s.then([&c] { module_profile().set_alt_command(0, c.alt_f1); });
    t.s.keys(c.keys);
    t.s.run();
    EXPECT_EQ(t.started.size(), 1u);
    EXPECT_TRUE(t.row_holds(0, "Buffer full")) << t.s.row(0);
    EXPECT_TRUE(t.row_holds(0, "F1>=Help")) << t.s.row(0);
  }
}

TEST_F(Runner, SettingsThatCannotBeWrittenStopTheCommand) {
  s.then([&] {
    std::filesystem::remove(s.path("QOVIEW.QOB"));
    std::filesystem::create_directory(s.path("QOVIEW.QOB"));
  });
  s.keys("F6");
  s.run();
  EXPECT_TRUE(started.empty());
  EXPECT_TRUE(row_holds(0, "Write error"));
}

TEST_F(Runner, TheMacroEditorsTextsAreReadAgain) {
  s.write_file("QOMACT.HLP", "one\r\ntwo\r\nthree\r\n");
  child = [&] { s.write_file("QOMACT.HLP", "new one\r\n"); };
  s.keys("F4");
  s.run();
  EXPECT_EQ(last_command(), "QOMACS");
  EXPECT_EQ(ctrl_macros()[0], "new one");
  EXPECT_EQ(ctrl_macros()[1], "two");  // beyond the new last line: kept
  EXPECT_TRUE(row_holds(0, "HELP MENU"));

  StandIn gone;
  gone.s.write_file("QOMACT.HLP", "one\r\n");
  gone.child = [&] { std::filesystem::remove(gone.s.path("QOMACT.HLP")); };
  gone.s.keys("F4");
  gone.s.run();
  EXPECT_TRUE(gone.row_holds(0, "FEATURES MENU"));
}

// After a change of directory the children and Tolvek still share the
// shared files start-up found.
TEST_F(Runner, TheSharedFilesStayTheSameAfterAChangeOfDirectory) {
  std::filesystem::create_directory(s.path("B"));
  s.write_file("QOMACT.HLP", "one\r\n");
  child = [&] { s.write_file("QOMACT.HLP", "rewritten\r\n"); };
  s.keys("P C S-F10").type(s.path("B")).keys("Enter Esc F4");
  s.run();
  EXPECT_EQ(ctrl_macros()[0], "rewritten");
  EXPECT_NE(std::find(seen_environment.begin(), seen_environment.end(), "QOMACT_HLP=" + s.path("QOMACT.HLP")),
            seen_environment.end());
  EXPECT_FALSE(s.exists("B/QOVIEW.QOB"));
}

// With no QOMACT.HLP anywhere at start, the one the macro editor makes is
// the start folder's, and Tolvek reads that one, after a change of
// directory too.
TEST_F(Runner, ACtrlKeyFileMadeLaterIsTheStartFoldersOwn) {
  std::filesystem::create_directory(s.path("B"));
  child = [&] {
    const std::string name = "QOMACT_HLP=";
    for (const std::string& entry : seen_environment) {
      if (entry.starts_with(name)) {
        std::ofstream(entry.substr(name.size()), std::ios::binary) << "made\r\n";
      }
    }
  };
  s.keys("P C S-F10").type(s.path("B")).keys("Enter Esc F4");
  s.run();
  EXPECT_TRUE(s.exists("QOMACT.HLP"));
  EXPECT_FALSE(s.exists("B/QOMACT.HLP"));
  EXPECT_EQ(ctrl_macros()[0], "made");
}

TEST_F(Runner, LauncherItemsStartTheirCommands) {
  struct Case {
    const char* keys;
    std::string command;
  };
  for (const Case& c : {Case{"H K", "QOKEYS DI"}, Case{"F2", "QOSTEM"}, Case{"F7", "QOMATH"},
                        Case{"F9", "QOTIME"}, Case{"F8", "QODISK '<dir>/' '*.*' ''"},
                        Case{"F3 K", "RIDUZO.EXE"}, Case{"F3 G", "RODEZE "}, Case{"F10 Enter", "QOGATE"}}) {
    StandIn t;
    t.s.keys(c.keys);
    t.s.run();
    std::string expected = c.command;
    if (const size_t at = expected.find("<dir>"); at != std::string::npos) expected.replace(at, 5, t.s.dir());
    EXPECT_EQ(t.last_command(), expected) << c.keys;
  }
}

TEST_F(Runner, TheHelpFileIsPassedWithItsFullPath) {
  s.write_file("DIDUVI42.HLP", "topics\n");
  s.keys("F3 S");
  s.run();
  EXPECT_EQ(last_command(), "RODEZE '" + s.path("DIDUVI42.HLP") + "'");
}

TEST_F(Runner, TheGatewayOffersThePreviousCommand) {
  // Keys typed after the pause has ended, not ahead of it.
  s.keys("F10 S-F10").type("echo hi").keys("Enter x").then([] {}).keys("F10 Enter x");
  s.run();
  ASSERT_EQ(started.size(), 2u);
  EXPECT_EQ(started[1].command, "echo hi");
}

// The Ctrl-key map covers rows 1 to 21, columns 1 to 75: the rest of the
// screen it was called over goes.
TEST_F(Runner, TheGatewayLeavesNothingOfTheScreenBeforeAroundItsMap) {
  struct Case {
    const char* keys;
    std::vector<std::string> arguments;
  };
  const Case cases[] = {
      {"H G", {}},             // over the help menu and its function-keys box
      {"F10", {}},             // over the main menu
      {"F10", {"COINS.TXT"}},  // over the record screen
  };
  for (const Case& c : cases) {
    StandIn t;
    t.s.write_file("COINS.TXT", numbered_collection(2));
    t.s.then([] { ctrl_macros()[0] = "Morgan Dollar"; });
    t.s.keys(c.keys);
    t.s.run(c.arguments);
    const std::string name = std::string(c.keys) + (c.arguments.empty() ? "" : " on the records");
    ASSERT_TRUE(t.row_holds(0, "COMMAND LINE INPUT")) << name;
    ASSERT_TRUE(t.row_holds(2, "Morgan Dollar")) << name;
    // Cleared cells: the backdrop, or blanks at its sides.
    const uint8_t backdrop = screen_settings().character(ENTRY_BACKDROP);
    for (int row = 1; row <= 22; ++row) {
      for (int column = row == 22 ? 0 : 76; column < 80; ++column) {
        const uint8_t ch = t.s.cell(row, column).ch;
        EXPECT_TRUE(ch == backdrop || ch == ' ') << name << ", row " << row << " column " << column << " holds "
                                                 << int{ch} << "\n" << t.s.screen_text();
      }
    }
  }
}

TEST_F(Runner, TheRunLogShowsEverySlotUnderTheMenu) {
  s.keys("F5");
  s.run();
  EXPECT_TRUE(row_holds(0, "RUNTIME STATUS"));
  EXPECT_EQ(s.row(2).substr(9, 9), "Tolvek   ");
  EXPECT_EQ(s.row(1).substr(9, 7), "PROGRAM");
  EXPECT_EQ(s.row(1).substr(45, 19), "CLOSE DATE AND TIME");
  EXPECT_EQ(static_cast<uint8_t>(s.row(20)[6]), 0x1E);
  // The launcher's menu over the log, without its function-keys box.
  EXPECT_TRUE(row_holds(23, "Keys"));
  EXPECT_EQ(s.row(16).substr(9, 3), "   ");
}

TEST_F(Runner, FieldsAreQuotedSoTheyArriveAsOneWordEach) {
  module_profile().set_file_filter("*.*");
  s.then([&] {
    module_profile().set_default_directory("/my coins/");
    module_profile().set_last_file_name("A;rm x");
  });
  s.keys("U F");
  s.run();
  EXPECT_EQ(last_command(), "QOFILE '/my coins/' '*.*' 'A;rm x'");
}

TEST_F(Runner, TableViewEditAndSpecify) {
  s.keys("U T S S-F10").type("/tables/MY TABLE.HLP").keys("Enter V");
  s.run();
  EXPECT_EQ(module_profile().table_path(), "/tables/MY TABLE.HLP");
  EXPECT_EQ(last_command(), "RODEZE '/tables/MY TABLE.HLP'");
  EXPECT_TRUE(row_holds(0, "UTILITIES MENU"));
  StandIn edit;
  edit.s.keys("U T E");
  edit.s.run();
  EXPECT_EQ(edit.last_command(), "QONOTE '" + module_profile().table_path() + "'");
}

}  // namespace
}  // namespace tolvek
