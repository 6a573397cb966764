// What the programs layer keeps for a run: the command runner's environment
// and the runner itself, the gateway's last command, where QOMACT.HLP was
// found, and what the Alt-F commands know of the profile's trust and reloads.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "os/command_line.h"
#include "programs/alt_keys.h"

namespace tolvek {

using CommandLineRunner = int (*)(const std::string& command, const std::vector<std::string>& environment);

struct ProgramsWorkspace {
  std::vector<std::string> child_environment;
  // How a command line is run; tests put a stand-in here.
  CommandLineRunner command_line_runner = run_command_line;
  std::string command_input;
  std::string ctrl_macros_path;
  uint32_t records_reloaded = 0;
  bool profile_commands_trusted = true;
  // The commands the user entered in this run, which are theirs wherever the
  // profile came from.
  std::array<bool, ALT_KEYS> entered_commands{};
};

ProgramsWorkspace& programs_workspace();
// Binds part (nullptr for none) and returns the one bound before.
ProgramsWorkspace* use_programs_workspace(ProgramsWorkspace* part);

}  // namespace tolvek
