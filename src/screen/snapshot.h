#pragma once

namespace tolvek {

// The columns of a row a snapshot keeps: all but the last.
inline constexpr int SNAPSHOT_COLUMNS = 79;

// Appends the screen as 25 lines of text to QOSNAP.HLP, and says on row 0
// whether it could.
void save_snapshot();

}  // namespace tolvek
