/*
 * Ends the program in a fixed order: question, saves, run log entry, farewell screen, then the
 * ProgramEnd exception. Both saves of the first stage come before the log entry is closed, so a
 * failed collection save can still lead back to the main menu.
 */
#include "shell/exit_sequence.h"

#include "dialog/menu.h"
#include "dialog/status_line.h"
#include "os/directory.h"
#include "os/module_profile.h"
#include "programs/collection_save.h"
#include "records/record_list.h"
#include "screen/drawing.h"
#include "screen/screen_settings.h"
#include "screen/video.h"
#include "shell/program_outcomes.h"
#include "shell/session.h"
#include "shell/transfer_block.h"

namespace tolvek {

namespace {

// Compared with what run_menu returns, so the order must be that of the items of MENU_EXIT.
enum ExitItem { EXIT, CANCEL, ABORT };

void show_farewell() {
  reset_screen();
  fill_span(0, 0, 79, ENTRY_TITLE);
  put_text("Thank You For Using An Ondrix Product", 0, 21, ENTRY_MESSAGE);
  // Where the shell's prompt shows once the program has ended.
  set_cursor(21, 1);
}

}  // namespace

void exit_program() {
  // Relative paths (the collection, the profile) name files of the start directory.
  make_current_directory(start_directory());
  show_status(HINT_ESC_MAIN, MessageId::exit_menu);
  draw_box(9, 22, 34, 3);
  put_text_reversed("Do you want to save any changes?", 10, 23, ENTRY_TITLE);
  const int item = run_menu(MENU_EXIT);
  // Whatever else the menu returns counts as Cancel.
  if (item != EXIT && item != ABORT) go_to(Destination::main_menu);
  if (item == EXIT) {
    if (!no_records_to_save()) {
      go_to_main_menu_unless_saved(save_collection(session().current_path, session().current_path));
    }
    auto& profile = module_profile().bytes();
    transfer_block(BlockMode::write_at_exit, session().profile_file, profile.data(), profile.size());
  }
  // Abort gets here too: it skips the saves but still closes the entry.
  close_run_log_entry();
  if (item == EXIT) {
    auto& settings = screen_settings().bytes();
    transfer_block(BlockMode::write_at_exit, screen_settings_path(), settings.data(), settings.size());
  }
  show_farewell();
  throw ProgramEnd(0);
}

}  // namespace tolvek
