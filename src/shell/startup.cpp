#include "shell/startup.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "dialog/line_editor.h"
#include "files/directory_menu.h"
#include "os/directory.h"
#include "os/dos_text_file.h"
#include "os/family_folder.h"
#include "os/fatal_signal.h"
#include "os/module_profile.h"
#include "os/own_file.h"
#include "os/path_lookup.h"
#include "programs/alt_keys.h"
#include "programs/command_runner.h"
#include "programs/ctrl_macros.h"
#include "programs/launcher.h"
#include "records/module_defaults.h"
#include "records/record_list.h"
#include "screen/drawing.h"
#include "screen/screen_settings.h"
#include "screen/video.h"
#include "shell/main_menu.h"
#include "shell/program_outcomes.h"
#include "shell/record_screen.h"
#include "shell/rescue.h"
#include "shell/session.h"
#include "shell/transfer_block.h"
#include "shell/workspace.h"

namespace tolvek {

void start_fresh() { workspace() = Workspace(workspace().seams()); }

namespace {

// The family's programs and help files are found after everything the
// user's PATH finds.
void append_family_folder_to_path() {
  const std::string& folder = family_folder();
  if (folder.empty()) return;
  const char* path = std::getenv("PATH");
  const std::string joined = path != nullptr && *path != '\0' ? std::string(path) + ":" + folder : folder;
  ::setenv("PATH", joined.c_str(), 1);
}

void prepare_workspace(Console& terminal) {
  start_fresh();
  attach_console(terminal);
  append_family_folder_to_path();
  apply_module_defaults();
  reset_record_screen_state();
  load_screen_settings();
  init_screen();
  reset_screen();
  show_please_wait();
  load_ctrl_macros();
}

// The rescue belongs to one run: a signal after it has ended must not walk
// records that are gone.
struct RescueAtSignal {
  RescueAtSignal() { at_fatal_signal(rescue_at_signal); }
  ~RescueAtSignal() { at_fatal_signal(nullptr); }
  RescueAtSignal(const RescueAtSignal&) = delete;
  RescueAtSignal& operator=(const RescueAtSignal&) = delete;
};

// Every program started from here finds the shared files that start-up
// found, wherever the current directory is by then.
void share_files_with_children() {
  child_environment() = {"QOVIEW_QOB=" + screen_settings_path(), "TOLVEK_QOB=" + session().profile_file};
  if (!ctrl_macros_path().empty()) child_environment().push_back("QOMACT_HLP=" + ctrl_macros_path());
}

// The first arrival at the outer recovery point.
Arrival first_pass(const std::vector<std::string>& arguments) {
  start_directory() = current_directory();
  // Paths given whole are kept whole: a cut path would open another file.
  if (arguments.size() == 1) session().current_path = arguments[0];
  const std::string found = locate_with_fallback(session().profile_name);
  module_profile().set_profile_path(found);
  // The path stored in the file is carried along, never written to: a file
  // must not choose what Exit overwrites.
  session().profile_file = absolute_path(found);
  auto& profile = module_profile().bytes();
  transfer_block(BlockMode::read_or_create, found, profile.data(), profile.size());
  // No file there: the profile is the defaults, which are the program's own.
  trust_profile_commands(is_own_file_or_none(found));
  shift_state() = read_shift_state();
  open_run_log_entry(module_profile().module_title());
  share_files_with_children();
  return arrival_at(arguments.size() == 1 ? Destination::command_line_file : Destination::main_menu);
}

// The launcher, the utilities and the directory menu never return; the main
// menu returns after New, Open and Clear Memory, and the record screen
// follows, as it does at once for the records sorted.
void dispatch(const Arrival& arrival) {
  prepare_rescue();
  switch (arrival.to) {
    case Destination::utilities_menu: open_utilities_menu();
    case Destination::command_entry: go_to_after_alt_key_entry(edit_alt_key());
    case Destination::table_menu: open_table_menu();
    case Destination::help_menu:
    case Destination::help_key: go_to_after_launcher(run_launcher());
    case Destination::help_menu_overlay: go_to_after_launcher(run_launcher_over_screen());
    case Destination::function_key: go_to_after_launcher(start_launcher_item(arrival.launcher_item));
    case Destination::directory_menu: open_directory_menu(arrival.message);
    case Destination::main_menu:
      run_main_menu(arrival.message);
      break;
    case Destination::records_sorted:
      session().record_notice = MessageId::records_sorted;
      break;
    case Destination::command_line_file:
      if (!opens_for_reading(session().current_path)) go_to(Destination::main_menu, MessageId::syntax_error);
      open_collection();
      break;
  }
  prepare_rescue();
  run_record_screen();
}

// The last resort: the terminal back in its normal mode first, then one
// line saying what happened. The files stay as they were; records that
// differ from theirs go to a rescue file.
int give_up(const char* what) {
  console().release_terminal();
  const char* rescued = write_rescue();
  std::fprintf(stderr, "tolvek: stopped by an internal error (%s); the files on disk are as they were\n", what);
  if (rescued != nullptr) {
    std::fprintf(stderr, "tolvek: unsaved records written to %s\n", rescued);
  } else if (rescue_needed()) {
    std::fprintf(stderr, "tolvek: the unsaved records could not be written to a rescue file\n");
  }
  return 70;
}

// The settings files that Exit could not write, once the terminal is the
// shell's again: the records were saved, so the user is not kept in.
int end_program(int status) {
  if (session().exit_complaints.empty()) return status;
  console().release_terminal();
  for (const std::string& complaint : session().exit_complaints) {
    std::fprintf(stderr, "tolvek: %s\n", complaint.c_str());
  }
  return 1;
}

}  // namespace

int run_tolvek(Console& terminal, const std::vector<std::string>& arguments) {
  prepare_workspace(terminal);
  const RescueAtSignal rescue;
  bool first = true;
  Arrival arrival;
  bool resume = false;
  for (;;) {
    try {
      if (first) {
        first = false;
        arrival = first_pass(arguments);
        session().arrival = arrival;
      }
      if (resume) {
        resume = false;
        resume_record_screen();
      }
      dispatch(arrival);
    } catch (const DestinationJump& jump) {
      arrival = jump.arrival;
      session().arrival = arrival;
    } catch (const MemoryFull&) {
      arrival = {Destination::main_menu, MessageId::memory_full};
      session().arrival = arrival;
    } catch (const ResumeEditing&) {
      // Raised where the record screen is not on the stack (Continue,
      // Ctrl-F3 in a menu): re-enter it at its inner recovery point.
      resume = true;
    } catch (const ProgramEnd& end) {
      show_screen();
      return end_program(end.status);
    } catch (const Jump&) {
      return give_up("a jump reached no screen");
    } catch (const std::exception& error) {
      return give_up(error.what());
    } catch (...) {
      return give_up("unknown failure");
    }
  }
}

}  // namespace tolvek
