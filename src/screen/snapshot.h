#pragma once

namespace tolvek {

// Appends the screen as 25 lines of text to QOSNAP.HLP.
void save_snapshot();

}  // namespace tolvek
