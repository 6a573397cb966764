// Commands on whole records, from their keys on the record screen or from
// the edit menu. Each ends by showing its outcome through a jump.
#pragma once

namespace tolvek {

// The edit menu (Ctrl-PgDn) over the record screen.
[[noreturn]] void run_edit_menu();
// The command of a key: Ctrl-F1, Ctrl-F3 to Ctrl-F8, Ctrl-F10 or Shift-F8.
[[noreturn]] void run_record_command(int key);

}  // namespace tolvek
