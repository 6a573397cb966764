// The file defaults that the disk and file utilities start with.
#pragma once

#include <string>

namespace tolvek {

// Appends default_directory, file_filter and the first 12 characters of
// last_file_name to command, each after one space and quoted for the shell,
// so that each arrives as one argument, unexpanded.
std::string append_file_defaults(std::string command);

}  // namespace tolvek
