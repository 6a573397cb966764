#pragma once

#include <string>

namespace tolvek {

// The default directory followed by the first 12 characters of the file
// filter; unless quiet, also shown on row 24.
void make_default_path(std::string& path, bool quiet);

}  // namespace tolvek
