#pragma once

namespace tolvek {

// The confirmation screen of clear_records: true to proceed. Raises 1 (or
// returns false) when the user declines.
bool confirm_clear_records();

}  // namespace tolvek
