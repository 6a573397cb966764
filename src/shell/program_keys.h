// Tolvek's policy for the dialogs: the keys that work in every menu, field
// and file list, the path line, and what the menus of its table open with.
#pragma once

#include "dialog/program_policy.h"

namespace tolvek {

ProgramPolicy program_keys_policy();

}  // namespace tolvek
