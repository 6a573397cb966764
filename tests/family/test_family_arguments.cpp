// Each built program checks its arguments before it takes the terminal.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace tolvek {
namespace {

// Starts a built program through the shell, catches what it writes and how it ends, and compares
// both with one row of a table. run_built does the launching, and the parameterised test hands it
// the command of one Call at a time. In the rows, status 2 goes with refused arguments, 1 with
// good arguments but no terminal, and 0 with --help.
struct Call {
  std::string command;
  int status;
  std::string says;  // part of what it writes
};

// Runs a built program without a terminal; its status and its output.
std::pair<int, std::string> run_built(const std::string& command) {
  std::string output;
  // The shell parses the command, so the quotes in the table keep '*.*' from expanding and pass ''
  // as an empty argument. popen reads standard output alone, hence 2>&1 to catch messages on
  // standard error.
  std::FILE* pipe = ::popen((std::string(TOLVEK_FAMILY_FOLDER) + "/" + command + " 2>&1 </dev/null").c_str(), "r");
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
  const int status = ::pclose(pipe);
  // pclose gives a wait status, from which the exit code must be taken; -1 matches no row.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

class FamilyArguments : public ::testing::TestWithParam<Call> {};

TEST_P(FamilyArguments, GiveAClearMessageAndStatus) {
  const auto [status, output] = run_built(GetParam().command);
  EXPECT_EQ(status, GetParam().status) << output;
  EXPECT_NE(output.find(GetParam().says), std::string::npos) << output;
}

INSTANTIATE_TEST_SUITE_P(
    Programs, FamilyArguments,
    ::testing::Values(Call{"QOVIEW extra", 2, "QOVIEW: takes no arguments, was given \"extra\""},
                      Call{"QOMACS a b", 2, "usage: QOMACS"},
                      Call{"QOGATE now", 2, "QOGATE: takes no arguments"},
                      Call{"QOKEYS DI XY", 2, "QOKEYS: takes one argument at most"},
                      Call{"QOKEYS --help", 0, "usage: QOKEYS [DI]"},
                      Call{"QOKEYS DI", 1, "QOKEYS: standard input and output must be a terminal"},
                      Call{"QOSTEM -a", 2, "QOSTEM: takes no arguments, was given \"-a\""},
                      Call{"QOMATH 1+1", 2, "QOMATH: takes no arguments"},
                      Call{"QOTIME now", 2, "QOTIME: takes no arguments"},
                      Call{"QODISK a b c d", 2, "QODISK: takes three arguments at most"},
                      Call{"QODISK --help", 0, "usage: QODISK [folder [filter [file]]]"},
                      Call{"QOFILE a '*.*' A.TXT B.TXT", 2, "usage: QOFILE [folder [filter [file]]]"},
                      Call{"QOFILE /nowhere/ '' ''", 1, "QOFILE: standard input and output must be a terminal"},
                      Call{"QONOTE A.HLP B.HLP", 2, "QONOTE: takes one file at most"}));

}  // namespace
}  // namespace tolvek
