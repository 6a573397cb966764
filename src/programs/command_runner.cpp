#include "programs/command_runner.h"

#include "dialog/status_line.h"
#include "os/block_file.h"
#include "os/command_line.h"
#include "programs/ctrl_macros.h"
#include "programs/programs_workspace.h"
#include "records/record_list.h"
#include "screen/drawing.h"
#include "screen/screen_settings.h"
#include "screen/video.h"

namespace tolvek {

namespace {


bool pauses(const std::string& command, CommandSource source) {
  return source == CommandSource::user && !command.starts_with("QO");
}

// Row 0 over what the command left on the screen, until a key; keys typed
// ahead go with it.
void pause_for_key() {
  fill_span(0, 0, 79, ENTRY_TITLE);
  show_status(HINT_ANY_KEY, MessageId::press_any_key);
  set_cursor(0, 11);
  read_key();
  flush_keyboard();
}

// The shared files, and the collection while there are records to save to
// it, which a family program warns about before it deletes or replaces it.
std::vector<std::string> environment_of_child() {
  std::vector<std::string> environment = child_environment();
  const std::string& collection = record_store().on_disk.path;
  if (!collection.empty() && !no_records_to_save()) environment.push_back("TOLVEK_FILE=" + collection);
  return environment;
}

}  // namespace

MessageId failure_message(CommandResult result) {
  switch (result) {
    case CommandResult::settings_not_written: return MessageId::write_error;
    case CommandResult::failed: return MessageId::buffer_full;
    case CommandResult::macros_not_read: return MessageId::features_menu;
    case CommandResult::settings_not_read: return MessageId::read_error;
    case CommandResult::ran: break;
  }
  return MessageId::main_menu;
}

CommandResult run_command(const std::string& command, CommandSource source) {
  reset_screen();
  show_please_wait();
  auto& block = screen_settings().bytes();
  if (!write_block_file(screen_settings_path(), block.data(), block.size())) return CommandResult::settings_not_written;
  set_cursor(3, 18);
  // The cleared screen, with the cursor where the child's output begins.
  show_screen();
  console().release_terminal();
  const int result = programs_workspace().command_line_runner(command, environment_of_child());
  console().reclaim_terminal();
  if (result != 0) return CommandResult::failed;
  if (pauses(command, source)) {
    pause_for_key();
  } else {
    // A program of the family leaves its own screen: none of it may stay
    // under the next one.
    console().redraw_all();
  }
  if (command.find("QOMACS") != std::string::npos && !load_ctrl_macros()) return CommandResult::macros_not_read;
  if (read_block_file(screen_settings_path(), block.data(), block.size()) == BLOCK_NOT_OPENED) {
    return CommandResult::settings_not_read;
  }
  return CommandResult::ran;
}

}  // namespace tolvek
