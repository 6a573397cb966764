/*
 * Keeps one pointer to the bound workspace, through which the profile and start directory are
 * reached.
 */
#include "os/os_workspace.h"

#include <cassert>
#include <utility>

#include "os/directory.h"

namespace tolvek {

namespace {

OsWorkspace* in_use = nullptr;

}  // namespace

OsWorkspace& os_workspace() {
  assert(in_use != nullptr);
  return *in_use;
}

// Handing back the old binding lets PartInUse restore it, so uses can nest.
OsWorkspace* use_os_workspace(OsWorkspace* part) { return std::exchange(in_use, part); }

ModuleProfile& module_profile() { return os_workspace().module_profile; }

std::string& start_directory() { return os_workspace().start_directory; }

}  // namespace tolvek
