// The command line before any screen: --help and --version, the CSV
// options, and -- before a collection whose name looks like an option.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tolvek {

struct ProgramStart {
  std::optional<int> status;            // the run is over, with this status
  std::vector<std::string> arguments;   // else the record screen's arguments
};

// Only the first argument can be an option; "-" and names that do not begin
// with "-" are collections. An unknown option is status 2.
ProgramStart read_program_options(const std::vector<std::string>& arguments);

}  // namespace tolvek
