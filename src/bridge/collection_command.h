// The command-line options that work on a collection without starting the
// record screen or touching the settings files:
//   tolvek --export FILE              the collection as CSV on standard output
//   tolvek --import CSVFILE NEWFILE   a new record file from CSV
//   tolvek --summary FILE             the summary as text on standard output
//   tolvek --report FILE              the printable catalogue as HTML on standard output
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tolvek {

// The exit status of the option that the arguments give, or nothing when
// they give none of these: 0 done, 1 failed, 2 wrong usage. Messages go to
// standard error, one line each.
std::optional<int> run_collection_command(const std::vector<std::string>& arguments);

}  // namespace tolvek
