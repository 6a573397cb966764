#include "shell/record_commands.h"

#include <cstdlib>
#include <string>

#include "dialog/line_editor.h"
#include "dialog/menu.h"
#include "records/record_list.h"
#include "records/record_search.h"
#include "screen/drawing.h"
#include "shell/record_screen.h"
#include "shell/workspace.h"

namespace tolvek {

namespace {

enum CommandKey : int {
  FIRST = 94,    // Ctrl-F1
  REPAINT = 96,  // Ctrl-F3
  DELETE = 97,   // Ctrl-F4
  COPY = 98,     // Ctrl-F5
  GOTO = 99,     // Ctrl-F6
  FIND = 100,    // Ctrl-F7
  AGAIN = 101,   // Ctrl-F8
  LAST = 103,    // Ctrl-F10
  ERASE = 91,    // Shift-F8
};

// The edit menu's items, in menu order; 0 stands for Help.
constexpr int EDIT_MENU_KEYS[] = {GOTO, FIND, AGAIN, 0, COPY, DELETE, ERASE};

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
  RecordScreenState& s = record_screen;
  prompt_line("Enter Record Number", s.record_number_text, -1);
  fill_span(23, 0, 78, ENTRY_MENU);
  const long long number = read_number(s.record_number_text);
  if (number < count_records()) s.record = number < 1 ? 1 : static_cast<int32_t>(number);
  jump_to_record(s.record);
}

// Searches the records from position `from` on; the tail is never searched.
[[noreturn]] void search_from(int32_t from) {
  RecordScreenState& s = record_screen;
  const auto found = find_in_records(workspace.find_pattern, from);
  if (!found) jump_to_record(1);
  s.line = static_cast<int16_t>(found->line);
  s.record = found->record + 1;
  jump_to_record(s.record);
}

[[noreturn]] void find() {
  std::string reply = workspace.find_pattern;
  prompt_line("Enter Item to Find", reply, -1);
  workspace.find_pattern = reply;
  search_from(0);
}

[[noreturn]] void again() {
  const int32_t tail = workspace.records.size() - 1;
  const int32_t at = record_screen.current_node;
  search_from(at == tail ? at : at + 1);
}

}  // namespace

void run_edit_menu() {
  const int item = run_menu(MENU_EDIT);
  const int key = item >= 0 && item < static_cast<int>(std::size(EDIT_MENU_KEYS)) ? EDIT_MENU_KEYS[item] : 0;
  if (key == 0) raise_code(CC_HELP_MENU);
  run_record_command(key);
}

void run_record_command(int key) {
  RecordScreenState& s = record_screen;
  switch (key) {
    case FIRST:
      s.record = 1;
      break;
    case REPAINT:
      resume_editing();
    case DELETE:
      unlink_record(s.current_node);
      if (s.record >= count_records() - 1) --s.record;
      break;
    case COPY:
      s.record = count_records() + 1;
      insert_record(s.field_buffers.data(), s.record);
      break;
    case ERASE:
      for (int line = 0; line < workspace.layout.field_count; ++line) {
        workspace.records.set_line(s.current_node, line, "\n");
      }
      break;
    case GOTO:
      go_to();
    case FIND:
      find();
    case AGAIN:
      again();
    case LAST:
      s.record = count_records() - 1;
      break;
    default:
      break;
  }
  jump_to_record(s.record);
}

}  // namespace tolvek
