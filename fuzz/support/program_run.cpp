#include "support/program_run.h"

#include <cstdio>
#include <cstdlib>

#include "programs/command_runner.h"
#include "programs/programs_workspace.h"
#include "shell/startup.h"
#include "shell/workspace.h"
#include "support/fuzz_root.h"
#include "support/script_console.h"

namespace tolvek::fuzzing {

namespace {

bool commands_fail = false;

constexpr std::string_view SAMPLE_COLLECTION =
    "Lincoln cent\r\n1909\r\nS\r\nVF-20\r\nVDB on reverse\r\n\r\n850.00\r\n600.00\r\n\r\n"
    "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n"
    "Buffalo nickel\r\n1937\r\nD\r\nXF-40\r\nThree-legged\r\n\r\n1200.00\r\n\r\nCash\r\n"
    "Bought 1998\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n"
    "Morgan dollar\r\n1893\r\nS\r\nF-12\r\n\r\n\r\n4500.00\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n";

int stand_in_runner(const std::string&, const std::vector<std::string>&) { return commands_fail ? 1 : 0; }

}  // namespace

void run_program(const ProgramRun& run) {
  // What the run holds goes with its Workspace, so that an input that leaks
  // nothing frees as many blocks as it takes: libFuzzer runs an input again
  // and looks for leaks whenever it does not.
  Workspace workspace;
  const WorkspaceInUse in_use(workspace);
  FuzzRoot root;
  for (const ProgramFile& file : run.files) root.write_file(file.name, file.bytes);
  commands_fail = run.commands_fail;
  programs_workspace().command_line_runner = stand_in_runner;
  ScriptConsole console(run.keys);
  // The status of the last resort, after an exception no screen caught.
  constexpr int GAVE_UP = 70;
  if (run_tolvek(console, run.arguments) == GAVE_UP) {
    std::fprintf(stderr, "fuzz: the program gave up\n");
    std::abort();
  }
}

void run_with_settings_file(const std::string& name, size_t block_size, std::string_view input) {
  ProgramRun run;
  const std::string_view file = input.substr(0, block_size);
  run.files = {{"COINS.TXT", SAMPLE_COLLECTION}, {name, file}};
  run.arguments = {"COINS.TXT"};
  run.keys = input.substr(file.size());
  run_program(run);
}

}  // namespace tolvek::fuzzing
