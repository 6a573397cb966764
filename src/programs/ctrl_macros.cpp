#include "programs/ctrl_macros.h"

#include "dialog/ctrl_macro_file.h"
#include "dialog/line_editor.h"
#include "os/directory.h"
#include "os/path_lookup.h"

namespace tolvek {

std::string ctrl_macros_path;

bool load_ctrl_macros() {
  // Once found, always the same file, wherever the current directory goes.
  if (ctrl_macros_path.empty()) ctrl_macros_path = absolute_path(locate_on_path("QOMACT.HLP"));
  return !ctrl_macros_path.empty() && read_ctrl_macros(ctrl_macros_path, ctrl_macros);
}

}  // namespace tolvek
