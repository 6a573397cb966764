// Ctrl-Z and Ctrl-Y on the record screen, and what its editing leaves in
// the record history for them.
#pragma once

#include <functional>
#include <string>

#include "records/record_history.h"

namespace tolvek {

// Whether the record shown is a blank one that the program added at the
// end (paging past the last record): typing into it makes a new record.
bool showing_new_record();
// Line `line` of the record shown read `arrived` when the cursor came to
// it; a change since goes into the history, as a new record when
// `new_record` (showing_new_record() on arrival).
void note_line_left(int line, const std::string& arrived, bool new_record);
// Runs `change` on the record shown and keeps what it did as `kind`, to be
// shown on `line` when undone.
void change_shown_record(ChangeKind kind, int line, const std::function<void()>& change);
// Deletes the record shown, keeping it in the history.
void delete_shown_record();

// Undoes or redoes the latest change and shows the record it touched with a
// notice; never returns.
[[noreturn]] void step_history(bool redo);

}  // namespace tolvek
