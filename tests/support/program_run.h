// The built program run as a process, without a terminal.
#pragma once

#include <string>

#include "support/working_directory.h"

namespace tolvek::testing {

struct ProgramOutcome {
  int status;
  std::string out, err;
};

// Runs the program in the directory with these arguments, as the shell
// splits them, standard input from /dev/null.
ProgramOutcome run_program(const WorkingDirectory& directory, const std::string& arguments);

}  // namespace tolvek::testing
