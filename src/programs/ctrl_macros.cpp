#include "programs/ctrl_macros.h"

#include "dialog/ctrl_macro_file.h"
#include "dialog/line_editor.h"
#include "os/path_lookup.h"

namespace tolvek {

bool load_ctrl_macros() {
  const std::string path = locate_on_path("QOMACT.HLP");
  return !path.empty() && read_ctrl_macros(path, ctrl_macros);
}

}  // namespace tolvek
