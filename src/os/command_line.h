// Running a command line through the command interpreter and waiting for it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolvek {

// Runs command through $COMSPEC when it is set and may be executed, else
// /bin/sh, as `interpreter -c command`, with `environment` added to this
// process's own ("NAME=value" entries, each replacing a variable of that
// name), and waits for it. The exit status, or -1 when no interpreter could
// be started or the child was killed by a signal. While it runs, Ctrl-C and
// Ctrl-\ reach the child only.
int run_command_line(const std::string& command, const std::vector<std::string>& environment);

// text as one word for the shell, an empty one included, unexpanded.
std::string shell_quoted(std::string_view text);

}  // namespace tolvek
