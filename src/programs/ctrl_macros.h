// The family's Ctrl-key texts, read from QOMACT.HLP (never written here).
#pragma once

#include <string>

namespace tolvek {

// Reads up to 19 lines into ctrl_macros; texts without a line keep what they
// held. False when the file is not found or cannot be opened. The texts are
// typed only when the file is the user's own (is_own_file).
bool load_ctrl_macros();

// Where QOMACT.HLP was found (absolute), or empty while it has not been.
std::string& ctrl_macros_path();

}  // namespace tolvek
