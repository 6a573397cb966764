#include <clocale>
#include <string>
#include <vector>

#include "screen/terminal/terminal_console.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  tolvek::TerminalConsole terminal;
  return tolvek::run_tolvek(terminal, arguments);
}
