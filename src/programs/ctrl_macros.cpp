#include "programs/ctrl_macros.h"

#include "dialog/ctrl_macro_file.h"
#include "dialog/line_editor.h"
#include "os/directory.h"
#include "os/own_file.h"
#include "os/path_lookup.h"

namespace tolvek {

bool load_ctrl_macros() {
  // Settled at the first read: the file found, or else the start folder's
  // own, which the macro editor may make later. Always the same file,
  // wherever the current directory goes.
  if (ctrl_macros_path().empty()) ctrl_macros_path() = absolute_path(locate_with_fallback("QOMACT.HLP"));
  if (!read_ctrl_macros(ctrl_macros_path(), ctrl_macros())) return false;
  // Texts that someone else may have written are shown, never typed.
  ctrl_macros_typed() = is_own_file(ctrl_macros_path());
  return true;
}

}  // namespace tolvek
