// The options on the command line: usage and version on standard output,
// an unknown option refused, and -- before a collection named like one;
// none of them takes the terminal or makes a file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bridge/program_options.h"
#include "support/program_run.h"

namespace tolvek::testing {
namespace {

TEST(ProgramOptions, AnswerOnTheirOwnAndLeaveNoFile) {
  struct Case {
    const char* arguments;
    int status;
    const char* out_begins, *err_begins;
  };
  for (const Case& c : {Case{"--help", 0, "Usage: tolvek [COLLECTION]", ""},
                        Case{"--version", 0, "tolvek 4.2\n", ""},
                        Case{"--colour", 2, "", "tolvek: unknown option --colour"},
                        Case{"-x COINS.TXT", 2, "", "tolvek: unknown option -x"}}) {
    const WorkingDirectory directory;
    const ProgramOutcome outcome = run_program(directory, c.arguments);
    EXPECT_EQ(outcome.status, c.status) << c.arguments;
    EXPECT_TRUE(outcome.out.starts_with(c.out_begins)) << c.arguments << ": " << outcome.out;
    EXPECT_TRUE(outcome.err.starts_with(c.err_begins)) << c.arguments << ": " << outcome.err;
    EXPECT_EQ(outcome.err.find('\n'), outcome.err.empty() ? std::string::npos : outcome.err.size() - 1);
    EXPECT_TRUE(std::filesystem::is_empty(directory.dir())) << c.arguments;
  }
}

TEST(ProgramOptions, DoubleDashAndPlainNamesAreCollections) {
  struct Case {
    std::vector<std::string> given, kept;
  };
  for (const Case& c : {Case{{"--", "--help"}, {"--help"}}, Case{{"./--help"}, {"./--help"}},
                        Case{{"COINS.TXT"}, {"COINS.TXT"}}, Case{{"-"}, {"-"}}, Case{{}, {}},
                        Case{{"--", "A", "B"}, {"A", "B"}}}) {
    const ProgramStart start = read_program_options(c.given);
    EXPECT_FALSE(start.status.has_value());
    EXPECT_EQ(start.arguments, c.kept);
  }
}

}  // namespace
}  // namespace tolvek::testing
