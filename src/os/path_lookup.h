// Finding the family's shared files: the current directory, then each
// directory of PATH in order.
#pragma once

#include <string>

namespace tolvek {

// The full path of the first match, or empty.
std::string locate_on_path(const std::string& name);
// As above, but a result shorter than 10 characters gives the bare name, so
// the file is used or made in the current directory.
std::string locate_with_fallback(const std::string& name);

}  // namespace tolvek
