// The state of a run: one part of each layer's, the session, the record
// screen's and the list's. What outlives a screen lives here, never in
// locals that a jump would lose; a fresh Workspace is a fresh run.
#pragma once

#include "dialog/dialog_workspace.h"
#include "os/os_workspace.h"
#include "os/part_in_use.h"
#include "programs/programs_workspace.h"
#include "records/records_workspace.h"
#include "screen/screen_workspace.h"
#include "shell/list_screen.h"
#include "shell/record_screen.h"
#include "shell/session.h"

namespace tolvek {

// What a test may put a stand-in in: how file data is written, what each
// record moved by a sort is told to, how a command line is run. A fresh
// start keeps them.
struct Seams {
  WriteCall write_call;
  void (*record_moved)();
  CommandLineRunner command_line_runner;
};

struct Workspace {
  // Tolvek's policy for the dialogs and its notice of long work installed,
  // and the seams as given (the program's own when none are).
  Workspace();
  explicit Workspace(const Seams& seams);
  Seams seams() const;

  OsWorkspace os;
  ScreenWorkspace screen;
  DialogWorkspace dialog;
  RecordsWorkspace records;
  ProgramsWorkspace programs;
  Session session;
  RecordScreenState record_screen;
  ListState list_state;
};

// The Workspace in use.
Workspace& workspace();
Workspace* use_workspace(Workspace* workspace);

// Puts a Workspace to use, every layer's part of it, for the guard's
// lifetime; the one in use before is back afterwards.
class WorkspaceInUse {
 public:
  explicit WorkspaceInUse(Workspace& workspace)
      : shell_(workspace, use_workspace),
        os_(workspace.os, use_os_workspace),
        screen_(workspace.screen, use_screen_workspace),
        dialog_(workspace.dialog, use_dialog_workspace),
        records_(workspace.records, use_records_workspace),
        programs_(workspace.programs, use_programs_workspace) {}

 private:
  PartInUse<Workspace> shell_;
  PartInUse<OsWorkspace> os_;
  PartInUse<ScreenWorkspace> screen_;
  PartInUse<DialogWorkspace> dialog_;
  PartInUse<RecordsWorkspace> records_;
  PartInUse<ProgramsWorkspace> programs_;
};

}  // namespace tolvek
