// The state of a family program's run: the OS, screen and dialog layers'
// parts, as Tolvek's Workspace holds them.
#pragma once

#include "dialog/dialog_workspace.h"
#include "os/os_workspace.h"
#include "os/part_in_use.h"
#include "screen/screen_workspace.h"

namespace tolvek::family {

struct FamilyWorkspace {
  OsWorkspace os;
  ScreenWorkspace screen;
  DialogWorkspace dialog;
};

// Puts a FamilyWorkspace to use for the guard's lifetime.
class FamilyWorkspaceInUse {
 public:
  explicit FamilyWorkspaceInUse(FamilyWorkspace& workspace)
      : os_(workspace.os, use_os_workspace),
        screen_(workspace.screen, use_screen_workspace),
        dialog_(workspace.dialog, use_dialog_workspace) {}

 private:
  PartInUse<OsWorkspace> os_;
  PartInUse<ScreenWorkspace> screen_;
  PartInUse<DialogWorkspace> dialog_;
};

}  // namespace tolvek::family
