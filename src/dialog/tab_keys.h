#pragma once

namespace tolvek {

// Shift-F2 (85) edits the tab stops on a ruler, any other key resets them.
// False, the stops as they were, when the ruler is left with Esc.
[[nodiscard]] bool setup_tab_keys(int key);

}  // namespace tolvek
