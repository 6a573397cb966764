// The whole program on the in-memory console, inside a fuzz root, with a
// stand-in for the command runner: no key and no settings file can start a
// real command.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tolvek::fuzzing {

struct ProgramFile {
  std::string_view name;
  std::string_view bytes;
};

struct ProgramRun {
  // Written into the root first; views of the input, which outlives the run.
  std::vector<ProgramFile> files;
  std::vector<std::string> arguments;
  std::string_view keys;  // one key per byte, as ScriptConsole reads them
  bool commands_fail = false;
};

// Runs it; aborts when the program gives up with an internal error.
void run_program(const ProgramRun& run);

// The program started on a small collection with the settings file `name`
// fuzzed: its first `block_size` bytes are the file (a shorter input a
// shorter file), the rest the keys.
void run_with_settings_file(const std::string& name, size_t block_size, std::string_view input);

}  // namespace tolvek::fuzzing
