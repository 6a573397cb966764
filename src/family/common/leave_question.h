// The question before a program with unsaved changes is left.
#pragma once

#include <string_view>

namespace tolvek::family {

enum class LeaveChoice { save, discard, go_on };

// Asks on rows 23 and 24 whether to save `what` (the file or the settings)
// before leaving; Esc goes on editing.
LeaveChoice ask_before_leaving(std::string_view what);

}  // namespace tolvek::family
