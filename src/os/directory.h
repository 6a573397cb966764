// The current directory.
#pragma once

#include <string>

namespace tolvek {

std::string current_directory();
bool make_current_directory(const std::string& path);
// Whether anything (a file, a folder) exists at path.
bool path_exists(const std::string& path);

}  // namespace tolvek
