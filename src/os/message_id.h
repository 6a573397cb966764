// The messages of row 0, by their place in the message table; a jump to the
// main menu carries one, which is why they sit this low.
#pragma once

#include <cstdint>

namespace tolvek {

enum class MessageId : int16_t {
  record_label = 0,
  main_menu = 1,
  read_error = 2,
  buffer_full = 3,
  help_menu = 4,
  file_menu = 5,
  press_any_key = 6,
  memory_full = 7,
  directory_changed = 8,
  filter_changed = 9,
  custom_function_keys = 10,
  tab_keys_reset = 11,
  directory_not_found = 12,
  directory_menu = 13,
  keys_menu = 14,
  file_saved = 15,
  filter_not_changed = 16,
  syntax_error = 17,
  features_menu = 18,
  exit_menu = 19,
  cursor_set = 20,
  utilities_menu = 21,
  cursor_menu = 22,
  table_menu = 23,
  special_menu = 24,
  calendar_set = 25,
  no_record_loaded = 26,
  file_input = 27,
  current_macro_set = 28,
  runtime_status = 29,
  confirmation_menu = 30,
  command_line_input = 31,
  sorting_options_menu = 32,
  records_sorted = 33,
  load_macros = 34,
  alt_key_not_defined = 35,
  invalid_entry = 36,
  unnamed = 37,
  write_error = 38,
  // Shown over the record screen, which stays as it is.
  not_found = 39,
  file_cut = 40,
  rescue_found = 41,
  alt_key_not_yours = 42,
  // Shown over the line being edited.
  macros_not_yours = 43,
  file_changed_on_disk = 44,
  // Notices over the record screen about its history and its Goto.
  undone = 45,
  redone = 46,
  nothing_to_undo = 47,
  nothing_to_redo = 48,
  no_such_record = 49,
  cannot_be_undone = 50,
};

}  // namespace tolvek
