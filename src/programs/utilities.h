// The module's own utilities: the Alt-F keys, the cursor default, the table
// file, the file utility and the sort. Each reports how it ended; the caller
// chooses the next screen.
#pragma once

#include <cstdint>
#include <optional>

#include "programs/command_runner.h"
#include "records/record_file.h"
#include "records/record_sort.h"

namespace tolvek {

// The items of the utilities menu, in its order.
enum class Utility : uint8_t { makealt, cursor, table, file_utility, special };
// The utilities menu: the item chosen.
[[nodiscard]] Utility choose_utility();
// The cursor menu: sets the mode the record screen places the cursor by.
void choose_cursor_mode();
// The table menu: the result of viewing or editing the table, or none when
// its path was specified (or that was left with Esc).
[[nodiscard]] std::optional<CommandResult> run_table_menu();
// The file utility with the defaults of the file menus.
[[nodiscard]] CommandResult run_file_utility();
// The special menu (shown only in the display modes that have one), then
// the sort.
[[nodiscard]] SortResult run_special_menu();

}  // namespace tolvek
