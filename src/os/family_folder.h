// Where the family's programs and help files are installed: beside the bin
// folder of the running program, in libexec/tolvek.
#pragma once

#include <string>

namespace tolvek {

// The family folder of a program at `executable`, a full path:
// "/usr/bin/tolvek" gives "/usr/libexec/tolvek".
std::string family_folder_of(const std::string& executable);
// The family folder of this process, from /proc/self/exe; empty when the
// program's own path cannot be read.
const std::string& family_folder();

}  // namespace tolvek
