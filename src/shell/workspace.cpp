/*
 * Keeps one pointer to the Workspace in use and answers the shell's accessors from it. session(),
 * record_screen() and list_state() all go through workspace(), so use_workspace() must have
 * installed one before they are called.
 */
#include "shell/workspace.h"

#include <cassert>
#include <utility>

#include "screen/drawing.h"
#include "screen/video.h"
#include "shell/program_keys.h"

namespace tolvek {

namespace {

Workspace* in_use = nullptr;

// A load or a save begins: the screen is cleared to say so.
void show_long_work_notice() {
  reset_screen();
  show_please_wait();
}

}  // namespace

Workspace::Workspace() {
  dialog.program_policy = program_keys_policy();
  records.long_work_begins = show_long_work_notice;
}

// Delegates first, so the policy and the notice are installed before the seams are overwritten;
// passing another Workspace's seams() here starts a fresh run that keeps them.
Workspace::Workspace(const Seams& seams) : Workspace() {
  os.write_call = seams.write_call;
  records.record_moved = seams.record_moved;
  programs.command_line_runner = seams.command_line_runner;
}

Seams Workspace::seams() const { return {os.write_call, records.record_moved, programs.command_line_runner}; }

Workspace& workspace() {
  assert(in_use != nullptr);
  return *in_use;
}

// Hands back the pointer it displaces, null for the first, so the caller can restore it.
Workspace* use_workspace(Workspace* workspace) { return std::exchange(in_use, workspace); }

Session& session() { return workspace().session; }

RecordScreenState& record_screen() { return workspace().record_screen; }

ListState& list_state() { return workspace().list_state; }

}  // namespace tolvek
