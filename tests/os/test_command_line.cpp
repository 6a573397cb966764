// The command interpreter as the runner starts it: statuses, the words of
// a quoted field, the environment, and a Ctrl-C that reaches only the child.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "os/command_line.h"
#include "support/scenario.h"

namespace tolvek {
namespace {

using testing::Scenario;

TEST(CommandLine, ReportsTheExitStatusOrMinusOne) {
  const Scenario s;  // a fresh current directory
  EXPECT_EQ(run_command_line("exit 0", {}), 0);
  EXPECT_EQ(run_command_line("exit 3", {}), 3);
  EXPECT_EQ(run_command_line("kill -TERM $$", {}), -1);  // killed, not a status
}

TEST(CommandLine, ComspecNamesTheInterpreterWhenItCanRun) {
  Scenario s;
  s.write_file("interpreter", "#!/bin/sh\necho used > used\nexec /bin/sh \"$@\"\n");
  std::filesystem::permissions(s.path("interpreter"), std::filesystem::perms::owner_all);
  s.set_env("COMSPEC", s.path("interpreter"));
  EXPECT_EQ(run_command_line("true", {}), 0);
  EXPECT_TRUE(s.exists("used"));
  s.set_env("COMSPEC", s.path("missing"));
  EXPECT_EQ(run_command_line("exit 4", {}), 4);  // /bin/sh instead
}

TEST(CommandLine, AQuotedFieldArrivesAsOneUnexpandedWord) {
  Scenario s;
  s.write_file("a.txt", "");
  for (const std::string text : {"", "two words", "it's", "*.*", "$(touch x);rm y", "a\\b"}) {
    ASSERT_EQ(run_command_line("printf '%s|' " + shell_quoted(text) + " > out", {}), 0) << text;
    EXPECT_EQ(s.read_file("out"), text + "|") << text;
  }
  EXPECT_FALSE(s.exists("x"));
}

TEST(CommandLine, TheChildSeesTheAddedEnvironment) {
  Scenario s;
  s.set_env("QOVIEW_QOB", "old");
  ASSERT_EQ(run_command_line("printf %s \"$QOVIEW_QOB,$TOLVEK_QOB\" > out", {"QOVIEW_QOB=/a b", "TOLVEK_QOB=/c"}), 0);
  EXPECT_EQ(s.read_file("out"), "/a b,/c");
}

// The terminal's Ctrl-C goes to the whole foreground group; only the child
// may end by it.
TEST(CommandLine, AnInterruptDuringTheCommandLeavesTheProgramRunning) {
  const Scenario s;
  EXPECT_EQ(run_command_line("kill -INT $PPID; kill -QUIT $PPID; exit 0", {}), 0);
  EXPECT_EQ(run_command_line("kill -INT $$", {}), -1);
}

}  // namespace
}  // namespace tolvek
