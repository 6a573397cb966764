#pragma once

namespace tolvek {

// Shift-F2 (85) edits the tab stops on a ruler, any other key resets them.
// Ends by raising 11, or 1 when the ruler is left with Esc.
[[noreturn]] void setup_tab_keys(int key);

}  // namespace tolvek
