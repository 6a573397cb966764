#pragma once

namespace tolvek {

// Appends the screen as 25 lines of text to QOSNAP.HLP, and says on row 0
// whether it could.
void save_snapshot();

}  // namespace tolvek
