#pragma once

namespace tolvek {

// The confirmation screen of clear_records: true to proceed, false when the
// user declines.
[[nodiscard]] bool confirm_clear_records();

}  // namespace tolvek
