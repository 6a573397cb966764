// The current directory.
#pragma once

#include <string>

namespace tolvek {

std::string current_directory();
bool make_current_directory(const std::string& path);

}  // namespace tolvek
