#include "records/module_layout.h"

namespace tolvek {

ModuleLayout module_layout;

}  // namespace tolvek
