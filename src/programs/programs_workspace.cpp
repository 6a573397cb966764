/*
 * Keeps one pointer to the bound workspace, through which accessors declared in several headers
 * reach their fields; use_programs_workspace has to bind one before they are called.
 */
#include "programs/programs_workspace.h"

#include <cassert>
#include <utility>

#include "programs/command_runner.h"
#include "programs/ctrl_macros.h"
#include "programs/launcher.h"

namespace tolvek {

namespace {

// Not owned: a workspace must outlive its binding.
ProgramsWorkspace* in_use = nullptr;

}  // namespace

ProgramsWorkspace& programs_workspace() {
  assert(in_use != nullptr);
  return *in_use;
}

// The returned pointer lets a caller restore the earlier binding.
ProgramsWorkspace* use_programs_workspace(ProgramsWorkspace* part) { return std::exchange(in_use, part); }

std::vector<std::string>& child_environment() { return programs_workspace().child_environment; }

std::string& command_input() { return programs_workspace().command_input; }

std::string& ctrl_macros_path() { return programs_workspace().ctrl_macros_path; }

uint32_t& records_reloaded() { return programs_workspace().records_reloaded; }

}  // namespace tolvek
