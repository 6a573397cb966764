/*
 * Runs the main menu and the commands that create, open and save the collection. A command either
 * returns to its caller or leaves through go_to, which does not come back, so a failed check ends
 * the command on the spot. The commands share the session's current_path, which names the file of
 * the loaded records. New and Open therefore do their checks and get the user's consent before
 * they drop the records, and Save As moves the path only after the write succeeded.
 */
#include "shell/main_menu.h"

#include <string>

#include "dialog/line_editor.h"
#include "dialog/menu.h"
#include "dialog/prompt_line.h"
#include "dialog/status_line.h"
#include "files/directory_menu.h"
#include "files/file_picker.h"
#include "os/atomic_file.h"
#include "os/directory.h"
#include "os/directory_search.h"
#include "os/dos_text_file.h"
#include "programs/collection_save.h"
#include "records/module_layout.h"
#include "records/record_file.h"
#include "records/clear_confirmation.h"
#include "records/record_history.h"
#include "records/record_list.h"
#include "records/replace_confirmation.h"
#include "screen/pc_keys.h"
#include "shell/exit_sequence.h"
#include "shell/program_outcomes.h"
#include "shell/rescue.h"
#include "shell/session.h"

namespace tolvek {

namespace {

// run_main_menu compares the result of run_menu with these values, so their order has to follow
// the order of the menu's items, counted from 0.
enum MainMenuItem { NEW, OPEN, PATH, HELP, EXIT, UTILITY, CONTINUE, SAVE, AS, MEMORY };


// A name as typed names a file of the directory current now; Exit makes the
// start directory current again, so elsewhere it is kept absolute.
std::string ask_file_name() {
  show_status(HINT_ESC_MAIN, MessageId::file_input);
  // The prompt starts from the session's path but edits a copy, so Esc or a later refusal leaves
  // the path as it was.
  std::string reply = session().current_path;
  if (prompt_line("Enter File Name", reply, PromptFrom::menu) == KEY_ESC) go_to(Destination::main_menu);
  if (current_directory() != start_directory()) reply = absolute_path(reply);
  return reply;
}

// The records are cleared only once the user agreed and the new file is on
// disk: a file that cannot be made leaves everything as it was.
void new_file() {
  const std::string name = ask_file_name();
  // A new file never replaces a collection that is already on disk.
  if (path_exists(name)) go_to(Destination::main_menu, MessageId::invalid_entry);
  if (names_a_pattern(name)) go_to(Destination::main_menu, MessageId::read_error);
  if (!record_store().records.empty() && !confirm_clear_records()) go_to(Destination::main_menu);
  // A blank record is one empty line per field: with 20 fields, 31 records make 620 line ends, or
  // 1240 bytes.
  std::string contents;
  for (int r = 0; r < NEW_FILE_RECORDS; ++r) {
    for (int line = 0; line < module_layout().field_count; ++line) contents += "\r\n";
  }
  AtomicFileWriter file(name, true, ExistingFile::keep);
  file.write(contents);
  if (!file.commit()) go_to(Destination::main_menu, MessageId::write_error);
  record_store().records.clear();
  record_history().end();
  remember_collection(name);
  session().current_path = name;
}

void open_file() {
  // pick_file works on the session's path itself, so the old one is kept here in case the user
  // declines to clear the records.
  const std::string before = session().current_path;
  switch (pick_file(session().current_path)) {
    case PickResult::left: go_to(Destination::main_menu);
    case PickResult::none_found: go_to(Destination::main_menu, MessageId::read_error);
    case PickResult::chosen: break;
  }
  // Tested before clear_records, so that a file that cannot be read does not cost the user the
  // records in memory.
  if (!opens_for_reading(session().current_path)) go_to(Destination::main_menu, MessageId::read_error);
  if (!clear_records()) {
    // The old records stay loaded, so the path has to name their file again; otherwise the next
    // Save would write them to the file just picked.
    session().current_path = before;
    go_to(Destination::main_menu);
  }
  open_collection();
}

[[noreturn]] void save() {
  if (no_records_to_save()) go_to(Destination::main_menu, MessageId::no_record_loaded);
  // Comes back only when the records were saved, so the message below cannot follow a failed or
  // declined save.
  go_to_main_menu_unless_saved(save_collection(session().current_path, session().current_path));
  go_to(Destination::main_menu, MessageId::file_saved);
}

[[noreturn]] void save_as() {
  const std::string name = ask_file_name();
  if (no_records_to_save()) go_to(Destination::main_menu, MessageId::no_record_loaded);
  if (!confirm_replacing(name, session().current_path)) go_to(Destination::main_menu);
  const SaveResult result = save_records(name);
  // Not saved: the collection keeps naming its own file.
  if (result != SaveResult::saved) go_to(Destination::main_menu, failure_message(result));
  session().current_path = name;
  go_to(Destination::main_menu, MessageId::file_saved);
}

}  // namespace

void open_collection() {
  // Reads from the session's path, so the caller sets that first. The notices set below wait in
  // the session until the record screen shows them.
  const bool cut = load_records(session().current_path);
  // What an earlier run could not save outweighs the cut: Save still asks first.
  const std::string rescue = rescue_file_of(session().current_path);
  if (!rescue.empty()) {
    session().record_notice = MessageId::rescue_found;
    // Only the name after the last slash is shown: "data/a.txt" gives "a.txt". Without a slash,
    // rfind gives npos, and adding 1 wraps it to 0, which keeps the whole name.
    session().notice_detail = rescue.substr(rescue.rfind('/') + 1);
  } else if (cut) {
    session().record_notice = MessageId::file_cut;
  }
}

// Changes to the defaults, and Escape, lead back into this menu, while an invalid entry or a
// missing directory leads to the main menu with its message.
void open_directory_menu(MessageId message) {
  switch (run_directory_menu(message, session().current_path, !record_store().records.empty())) {
    case DefaultsChange::directory_changed: go_to(Destination::directory_menu, MessageId::directory_changed);
    case DefaultsChange::filter_changed: go_to(Destination::directory_menu, MessageId::filter_changed);
    case DefaultsChange::filter_not_changed: go_to(Destination::directory_menu, MessageId::filter_not_changed);
    case DefaultsChange::invalid_entry: go_to(Destination::main_menu, MessageId::invalid_entry);
    case DefaultsChange::directory_not_found: go_to(Destination::main_menu, MessageId::directory_not_found);
    case DefaultsChange::escaped: break;
  }
  go_to(Destination::directory_menu);
}

void run_main_menu(MessageId message) {
  show_status(HINT_F1_HELP, message);
  const int item = run_menu(record_store().records.empty() ? MENU_MAIN : MENU_MAIN_RECORDS);
  switch (item) {
    case NEW:
      new_file();
      return;
    case OPEN:
      open_file();
      return;
    case PATH:
      open_directory_menu(MessageId::directory_menu);
      break;
    case HELP:
      go_to(Destination::help_menu);
      break;
    case EXIT:
      exit_program();
      break;
    case UTILITY:
      open_utilities_menu();
      break;
    case CONTINUE:
      // After a memory_full message Continue shows the menu again with the same message instead of
      // going on to the record screen.
      if (message == MessageId::memory_full) go_to(Destination::main_menu, MessageId::memory_full);
      resume_editing();
      break;
    case SAVE:
      save();
      break;
    case AS:
      save_as();
      break;
    case MEMORY:
      // A refusal jumps instead of returning, because to the caller a return means that the
      // command was carried out.
      if (!clear_records()) go_to(Destination::main_menu);
      return;
    default:
      return;
  }
}

}  // namespace tolvek
