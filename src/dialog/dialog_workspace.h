// What the dialog layer keeps for a run: the line editor's texts and state,
// and the policy of the program around the dialogs.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "dialog/line_editor.h"
#include "dialog/program_policy.h"

namespace tolvek {

struct DialogWorkspace {
  std::array<std::string, CTRL_MACRO_COUNT> ctrl_macros;
  bool ctrl_macros_typed = true;
  uint16_t shift_state = 0;
  int16_t current_column = 0;
  ProgramPolicy program_policy;
};

DialogWorkspace& dialog_workspace();
// Binds part (nullptr for none) and returns the one bound before.
DialogWorkspace* use_dialog_workspace(DialogWorkspace* part);

}  // namespace tolvek
