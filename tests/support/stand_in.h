// A stand-in for the command interpreter: the tests of the programs that
// start others see what each command found and decide how it ends.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "os/command_line.h"
#include "programs/command_runner.h"
#include "programs/programs_workspace.h"
#include "support/scenario.h"

namespace tolvek::testing {

// What the stand-in saw of each command it was given.
struct Started {
  std::string command;
  bool terminal_released;
  std::string settings_file;  // QOVIEW.QOB as the child found it
};

// The program on the in-memory console, with this stand-in as the command
// interpreter for as long as it lives.
class StandIn {
 public:
  StandIn() {
    current = this;
    programs_workspace().command_line_runner = [](const std::string& command,
                                                  const std::vector<std::string>& environment) {
      return current->start(command, environment);
    };
  }
  ~StandIn() { programs_workspace().command_line_runner = run_command_line; }
  StandIn(const StandIn&) = delete;
  StandIn& operator=(const StandIn&) = delete;

  bool row_holds(int row, std::string_view text) const { return s.row(row).find(text) != std::string::npos; }
  std::string last_command() const { return started.empty() ? "" : started.back().command; }

  Scenario s;
  std::vector<Started> started;
  std::vector<std::string> seen_environment;
  std::function<void()> child;  // what the child does to the files
  int status = 0;

 private:
  int start(const std::string& command, const std::vector<std::string>& environment) {
    started.push_back({command, s.console().released(), s.read_file("QOVIEW.QOB")});
    seen_environment = environment;
    if (child) child();
    return status;
  }

  static inline StandIn* current = nullptr;
};

class Runner : public ::testing::Test, public StandIn {};

}  // namespace tolvek::testing
