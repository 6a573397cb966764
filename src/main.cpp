#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include "bridge/csv_command.h"
#include "screen/terminal/terminal_console.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  if (const auto status = tolvek::run_csv_command(arguments)) return *status;
  try {
    tolvek::TerminalConsole terminal;
    return tolvek::run_tolvek(terminal, arguments);
  } catch (const tolvek::TerminalUnavailable& error) {
    std::fprintf(stderr, "tolvek: %s\n", error.what());
    return 1;
  }
}
