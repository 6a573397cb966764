#include "shell/workspace.h"

namespace tolvek {

Workspace workspace;

}  // namespace tolvek
