// The Workspace: a fresh start forgets everything of the run but the seams a
// test put stand-ins in, and a guard binds every layer's part of its
// Workspace and then the one bound before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog/line_editor.h"
#include "dialog/program_policy.h"
#include "family/common/family_workspace.h"
#include "os/directory.h"
#include "os/module_profile.h"
#include "programs/command_runner.h"
#include "programs/ctrl_macros.h"
#include "programs/launcher.h"
#include "records/record_list.h"
#include "records/records_workspace.h"
#include "screen/screen_settings.h"
#include "shell/startup.h"
#include "shell/workspace.h"

namespace tolvek {
namespace {

ssize_t no_write(int, const void*, size_t) { return -1; }
void no_move() {}
int no_command(const std::string&, const std::vector<std::string>&) { return 1; }

TEST(Workspace, AFreshStartForgetsTheRunAndKeepsTheSeams) {
  Workspace run;
  // Declared after run, so it is destroyed first and unbinds while run still exists. The accessors
  // below reach whichever Workspace is bound, so the guard must come before them.
  const WorkspaceInUse in_use(run);
  // What is set from here on must differ from the value checked after the fresh start, or a field
  // that start_fresh missed would go unnoticed: the run log slot, for one, goes from 3 back to 0.
  session().current_path = "COINS.TXT";
  start_directory() = "/home/collector";
  module_profile().set_last_file_name("OLD.TXT");
  record_store().sort_mode = SORT_APPEND;
  screen_settings_path() = "/home/collector/QOVIEW.QOB";
  run_log_slot() = 3;
  ctrl_macros()[0] = "Morgan dollar";
  shift_state() = SHIFT_INSERT;
  command_input() = "dir";
  ctrl_macros_path() = "/home/collector/QOMACT.HLP";
  child_environment() = {"TOLVEK_QOB=/home/collector/TOLVEK.QOB"};
  list_state().filter = "cent";
  record_screen().line = 4;
  install_program_policy({});
  // Set to null so that the not-null check below passes only if start_fresh puts the notice back.
  records_workspace().long_work_begins = nullptr;
  // One seam each in the os, records and programs layers. The records layer also holds
  // long_work_begins, so within one layer the reset must keep one function pointer and restore
  // another.
  os_workspace().write_call = no_write;
  records_workspace().record_moved = no_move;
  programs_workspace().command_line_runner = no_command;

  start_fresh();

  // Built but not bound: the accessors still reach run, and fresh only supplies default values to
  // compare with.
  const Workspace fresh;
  EXPECT_EQ(session().current_path, "");
  EXPECT_EQ(start_directory(), "");
  EXPECT_EQ(module_profile().bytes(), fresh.os.module_profile.bytes());
  EXPECT_EQ(record_store().sort_mode, fresh.records.record_store.sort_mode);
  EXPECT_EQ(screen_settings_path(), "");
  EXPECT_EQ(run_log_slot(), 0);
  EXPECT_EQ(ctrl_macros()[0], "");
  EXPECT_EQ(shift_state(), 0);
  EXPECT_EQ(command_input(), "");
  EXPECT_EQ(ctrl_macros_path(), "");
  EXPECT_TRUE(child_environment().empty());
  EXPECT_EQ(list_state().filter, "");
  EXPECT_EQ(record_screen().line, 0);
  // Tolvek's own policy and notice of long work are back ...
  EXPECT_EQ(program_policy().take_key, fresh.dialog.program_policy.take_key);
  // The equality above would also hold if both pointers were null, so this rules that out.
  EXPECT_NE(program_policy().take_key, nullptr);
  EXPECT_NE(records_workspace().long_work_begins, nullptr);
  // ... the stand-ins stay ...
  EXPECT_EQ(os_workspace().write_call, no_write);
  EXPECT_EQ(records_workspace().record_moved, no_move);
  EXPECT_EQ(programs_workspace().command_line_runner, no_command);
  // ... and every layer still reaches the same Workspace.
  EXPECT_EQ(&workspace(), &run);
  // Each layer has a binding of its own, so each address is checked. Equal addresses show that the
  // reset changed run in place instead of binding another Workspace.
  EXPECT_EQ(&session(), &run.session);
  EXPECT_EQ(&os_workspace(), &run.os);
  EXPECT_EQ(&screen_workspace(), &run.screen);
  EXPECT_EQ(&dialog_workspace(), &run.dialog);
  EXPECT_EQ(&records_workspace(), &run.records);
  EXPECT_EQ(&programs_workspace(), &run.programs);
}

TEST(Workspace, AGuardBindsItsWorkspaceAndThenTheOneBefore) {
  Workspace outer;
  const WorkspaceInUse outer_in_use(outer);
  {
    Workspace inner;
    // At the closing brace this guard goes before inner does, so outer is bound again before
    // inner's storage ends.
    const WorkspaceInUse inner_in_use(inner);
    session().current_path = "INNER.TXT";
    record_store().sort_mode = SORT_APPEND;
    command_input() = "inner";
    shift_state() = SHIFT_INSERT;
    // Reads inner directly, not through the accessors, to show that the writes above landed in
    // this object.
    EXPECT_EQ(inner.session.current_path, "INNER.TXT");
    EXPECT_EQ(inner.records.record_store.sort_mode, SORT_APPEND);
    EXPECT_EQ(inner.programs.command_input, "inner");
    EXPECT_EQ(inner.dialog.shift_state, SHIFT_INSERT);
  }
  EXPECT_EQ(&workspace(), &outer);
  // The writes in the block went to inner alone, so outer still has its defaults: an empty path,
  // not "INNER.TXT".
  EXPECT_EQ(session().current_path, "");
  EXPECT_EQ(command_input(), "");
  EXPECT_EQ(shift_state(), 0);
  // Compares addresses because the block changed nothing in these three, so their values could not
  // tell outer from another Workspace.
  EXPECT_EQ(&module_profile(), &outer.os.module_profile);
  EXPECT_EQ(&screen_settings(), &outer.screen.screen_settings);
  EXPECT_EQ(&record_history(), &outer.records.record_history);
}

TEST(FamilyWorkspace, BindsTheLowerLayersAndLeavesTheRestAsTheyWere) {
  Workspace run;
  const WorkspaceInUse in_use(run);
  {
    family::FamilyWorkspace family;
    // Rebinds the os, screen and dialog layers only, so the records accessor goes on reaching run
    // while the other three reach family.
    const family::FamilyWorkspaceInUse family_in_use(family);
    EXPECT_EQ(&os_workspace(), &family.os);
    EXPECT_EQ(&screen_workspace(), &family.screen);
    EXPECT_EQ(&dialog_workspace(), &family.dialog);
    EXPECT_EQ(&records_workspace(), &run.records);
    // A family program installs a policy of its own: none is there at first.
    EXPECT_EQ(program_policy().take_key, nullptr);
  }
  // The guard has ended, so the three layers it took over must point back into run.
  EXPECT_EQ(&os_workspace(), &run.os);
  EXPECT_EQ(&screen_workspace(), &run.screen);
  EXPECT_EQ(&dialog_workspace(), &run.dialog);
}

}  // namespace
}  // namespace tolvek
