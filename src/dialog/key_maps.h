// The Ctrl-key and Alt-F key maps, and the keyboard indicators of row 0.
#pragma once

namespace tolvek {

void show_indicators();
// Returns 1 when any Ctrl-key text is defined; quiet 0 also sets the status line.
int show_ctrl_key_map(int quiet);
void show_alt_f_map();

}  // namespace tolvek
