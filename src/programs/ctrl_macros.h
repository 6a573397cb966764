// The family's Ctrl-key texts, read from QOMACT.HLP (never written here).
#pragma once

namespace tolvek {

// Reads up to 19 lines into ctrl_macros; texts without a line keep what they
// held. False when the file is not found or cannot be opened.
bool load_ctrl_macros();

}  // namespace tolvek
