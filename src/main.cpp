/*
 * Sets the locale, reads the options and runs the program on the terminal, unless the options
 * already settle the exit status.
 */
#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include "bridge/program_options.h"
#include "screen/terminal/terminal_console.h"
#include "shell/startup.h"
#include "shell/workspace.h"

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  tolvek::Workspace workspace;
  // Declared after the workspace, so it is destroyed first, while the workspace still exists.
  const tolvek::WorkspaceInUse in_use(workspace);
  const tolvek::ProgramStart start = tolvek::read_program_options({argv + 1, argv + argc});
  if (start.status) return *start.status;
  try {
    tolvek::TerminalConsole terminal;
    return tolvek::run_tolvek(terminal, start.arguments);
  } catch (const tolvek::TerminalUnavailable& error) {
    std::fprintf(stderr, "tolvek: %s\n", error.what());
    return 1;
  }
}
