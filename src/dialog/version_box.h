// The version box: the program's banner over the work area, drawn behind
// menus and prompts.
#pragma once

namespace tolvek {

// keep 1 leaves the menu rows as they are.
void show_version_box(int keep);

}  // namespace tolvek
