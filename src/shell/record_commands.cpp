#include "shell/record_commands.h"

#include <cstdlib>
#include <string>

#include "dialog/line_editor.h"
#include "dialog/menu.h"
#include "dialog/message_table.h"
#include "dialog/prompt_line.h"
#include "records/module_layout.h"
#include "records/record_list.h"
#include "records/record_search.h"
#include "screen/drawing.h"
#include "screen/pc_keys.h"
#include "screen/screen_settings.h"
#include "shell/record_screen.h"
#include "shell/record_undo.h"
#include "shell/session.h"

namespace tolvek {

namespace {


// The keys of the edit menu's items, in menu order; 0 stands for Help.
constexpr int EDIT_MENU_KEYS[] = {SCAN_CTRL_F6, SCAN_CTRL_F7, SCAN_CTRL_F8, 0,
                                  SCAN_CTRL_F5, SCAN_CTRL_F4, SCAN_SHIFT_F8};

// A decimal number as the user typed it: leading blanks and tabs, one sign,
// digits; no digits give 0.
long long read_number(const std::string& text) {
  size_t i = text.find_first_not_of(" \t");
  if (i == std::string::npos) return 0;
  bool negative = false;
  if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    if (value < 1'000'000'000'000LL) value = value * 10 + (text[i] - '0');
  }
  return negative ? -value : value;
}

[[noreturn]] void go_to() {
  RecordScreenState& s = record_screen();
  if (prompt_line("Enter Record Number", s.record_number_text, PromptFrom::screen) == KEY_ESC) {
    go_to(Destination::main_menu);
  }
  fill_span(23, 0, 78, ENTRY_MENU);
  const long long number = read_number(s.record_number_text);
  if (number > last_chosen_record()) {
    session().record_notice = MessageId::no_such_record;
  } else {
    s.record = number < 1 ? 1 : static_cast<int32_t>(number);
  }
  jump_to_record(s.record);
}

// Searches the records from position `from` on; without a match, record 1
// with a notice, so that a miss does not look like a hit on record 1.
[[noreturn]] void search_from(int32_t from) {
  RecordScreenState& s = record_screen();
  const auto found = find_in_records(session().find_pattern, from);
  if (!found) {
    session().record_notice = MessageId::not_found;
    jump_to_record(1);
  }
  s.line = static_cast<int16_t>(found->line);
  s.record = found->record + 1;
  jump_to_record(s.record);
}

[[noreturn]] void find() {
  std::string reply = session().find_pattern;
  if (prompt_line("Enter Item to Find", reply, PromptFrom::screen) == KEY_ESC) go_to(Destination::main_menu);
  session().find_pattern = reply;
  search_from(0);
}

// From the record after the current one, the last included: on the last
// record nothing is left to search.
[[noreturn]] void again() { search_from(record_screen().current_node + 1); }

}  // namespace

void run_edit_menu() {
  const int item = run_menu(MENU_EDIT);
  const int key = item >= 0 && item < static_cast<int>(std::size(EDIT_MENU_KEYS)) ? EDIT_MENU_KEYS[item] : 0;
  if (key == 0) go_to(Destination::help_menu);
  run_record_command(key);
}

void run_record_command(int key) {
  RecordScreenState& s = record_screen();
  switch (key) {
    case SCAN_CTRL_F1:  // First
      s.record = 1;
      break;
    case SCAN_CTRL_F3:  // Repaint
      resume_editing();
      break;
    case SCAN_CTRL_F4:  // Delete
      delete_shown_record();
      if (s.record >= count_records() - 1) --s.record;
      break;
    case SCAN_CTRL_F5:  // Copy
      s.record = count_records() + 1;
      record_history().note_added(record_store().records, ChangeKind::copy,
                                insert_record(s.field_buffers.data(), s.record), 0);
      break;
    case SCAN_SHIFT_F8:  // Erase
      change_shown_record(ChangeKind::erase, 0, [] {
        for (int line = 0; line < module_layout().field_count; ++line) {
          record_store().records.set_line(record_screen().current_node, line, "\n");
        }
      });
      break;
    case SCAN_CTRL_F6:  // Goto
      go_to();
      break;
    case SCAN_CTRL_F7:  // Find
      find();
      break;
    case SCAN_CTRL_F8:  // Again
      again();
      break;
    case SCAN_CTRL_F10:  // Last
      s.record = last_chosen_record();
      break;
    default:
      break;
  }
  jump_to_record(s.record);
}

}  // namespace tolvek
