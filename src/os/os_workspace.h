// What the OS layer keeps for a run: the module profile, the directory the
// run started in, and the call through which file data is written. The
// program binds one (its Workspace's) before anything reaches it.
#pragma once

#include <unistd.h>

#include <string>

#include "os/file_write.h"
#include "os/module_profile.h"

namespace tolvek {

struct OsWorkspace {
  ModuleProfile module_profile;
  std::string start_directory;
  WriteCall write_call = ::write;
};

OsWorkspace& os_workspace();
// Binds part (nullptr for none) and returns the one bound before.
OsWorkspace* use_os_workspace(OsWorkspace* part);

}  // namespace tolvek
