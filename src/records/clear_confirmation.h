#pragma once

namespace tolvek {

// The confirmation screen of clear_records: true to proceed. Raises 1 (or
// returns false) when the user declines.
bool confirm_clear_records();

// Lets tests answer the confirmation without the dialogs; unset in the
// program.
inline bool (*clear_confirmation_answer)() = nullptr;

}  // namespace tolvek
