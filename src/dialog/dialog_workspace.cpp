/*
 * Keeps one pointer to the bound workspace, through which the accessors reach the editor's state,
 * so a workspace must be bound before any of them is called.
 */
#include "dialog/dialog_workspace.h"

#include <cassert>
#include <utility>

namespace tolvek {

namespace {

DialogWorkspace* in_use = nullptr;

}  // namespace

DialogWorkspace& dialog_workspace() {
  assert(in_use != nullptr);
  return *in_use;
}

DialogWorkspace* use_dialog_workspace(DialogWorkspace* part) { return std::exchange(in_use, part); }

// The reference belongs to the workspace bound now; a later rebinding does not redirect it.
std::array<std::string, CTRL_MACRO_COUNT>& ctrl_macros() { return dialog_workspace().ctrl_macros; }

bool& ctrl_macros_typed() { return dialog_workspace().ctrl_macros_typed; }

uint16_t& shift_state() { return dialog_workspace().shift_state; }

int16_t& current_column() { return dialog_workspace().current_column; }

}  // namespace tolvek
