// Tolvek's policy for the dialogs: the keys that work in every menu, field
// and file list, the path line, and what the menus of its table open with.
#pragma once

namespace tolvek {

void install_program_keys();

}  // namespace tolvek
