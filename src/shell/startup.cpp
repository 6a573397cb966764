#include "shell/startup.h"

#include "dialog/line_editor.h"
#include "files/directory_menu.h"
#include "os/directory.h"
#include "os/dos_text_file.h"
#include "os/module_profile.h"
#include "os/path_lookup.h"
#include "programs/ctrl_macros.h"
#include "programs/launcher.h"
#include "records/module_layout.h"
#include "records/record_file.h"
#include "records/record_list.h"
#include "screen/drawing.h"
#include "screen/screen_settings.h"
#include "screen/video.h"
#include "shell/main_menu.h"
#include "shell/module_defaults.h"
#include "shell/program_keys.h"
#include "shell/record_screen.h"
#include "shell/session.h"
#include "shell/transfer_block.h"

namespace tolvek {

namespace {

}  // namespace

void start_fresh() {
  session = Session{};
  start_directory.clear();
  module_profile = ModuleProfile{};
  module_layout = ModuleLayout{};
  record_store = RecordStore{};
  screen_settings = ScreenSettings{};
  screen_settings_path.clear();
  run_log_slot = 0;
  reset_editor_state();
  install_program_keys();
}

namespace {

void prepare_workspace() {
  start_fresh();
  apply_module_defaults();
  reset_record_screen_state();
  load_screen_settings();
  init_screen();
  reset_screen();
  show_please_wait();
  load_ctrl_macros();
}

// The first arrival at the outer recovery point.
ControlCode first_pass(const std::vector<std::string>& arguments) {
  start_directory = current_directory();
  // Paths given whole are kept whole: a cut path would open another file.
  if (arguments.size() == 1) session.current_path = arguments[0];
  const std::string found = locate_with_fallback(session.profile_name);
  module_profile.set_profile_path(found);
  // The path stored in the file is carried along, never written to: a file
  // must not choose what Exit overwrites.
  session.profile_file = absolute_path(found);
  auto& profile = module_profile.bytes();
  transfer_block(BlockMode::read_or_create, found, profile.data(), profile.size());
  shift_state = read_shift_state();
  open_run_log_entry(module_profile.module_title());
  return arguments.size() == 1 ? ControlCode{0} : CC_MAIN_MENU;
}

void dispatch(ControlCode code, bool one_argument) {
  if (code == CC_UTILITIES_MENU || code == CC_COMMAND_ENTRY || code == CC_TABLE_MENU) {
    run_utilities_menu(code - CC_COMMAND_ENTRY);
  }
  if (code == CC_HELP_MENU || code == CC_HELP_MENU_OVERLAY || code == CC_HELP_KEY) {
    run_launcher(code == CC_HELP_MENU_OVERLAY ? -1 : 0);
  }
  if (code >= CC_FUNCTION_KEY_BASE) run_launcher(code - 559);
  if (code == CC_DIRECTORY_CHANGED || code == CC_FILTER_CHANGED || code == CC_DIRECTORY_MENU ||
      code == CC_FILTER_NOT_CHANGED) {
    run_directory_menu(code - 500, session.current_path, !record_store.records.empty());
  }
  if (code != 0 && code != CC_RECORDS_SORTED) run_main_menu(code);
  if (one_argument && code == 0) {
    if (!opens_for_reading(session.current_path)) raise_code(CC_SYNTAX_ERROR);
    load_records();
  }
  run_record_screen();
}

}  // namespace

int run_tolvek(Console& terminal, const std::vector<std::string>& arguments) {
  attach_console(terminal);
  prepare_workspace();
  const bool one_argument = arguments.size() == 1;
  bool first = true;
  ControlCode code = 0;
  bool resume = false;
  for (;;) {
    try {
      if (first) {
        first = false;
        code = first_pass(arguments);
        session.current_code = code;
      }
      if (resume) {
        resume = false;
        resume_record_screen();
      }
      dispatch(code, one_argument);
    } catch (const ControlCodeRaised& raised) {
      code = raised.code;
      session.current_code = code;
    } catch (const ResumeEditing&) {
      // Raised where the record screen is not on the stack (Continue,
      // Ctrl-F3 in a menu): re-enter it at its inner recovery point.
      resume = true;
    } catch (const ProgramEnd& end) {
      show_screen();
      return end.status;
    }
  }
}

}  // namespace tolvek
