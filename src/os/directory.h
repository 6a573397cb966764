// The current directory.
#pragma once

#include <string>

namespace tolvek {

// The directory current at start-up; the exit sequence makes it current
// again, so relative paths name files of it.
std::string& start_directory();

std::string current_directory();
bool make_current_directory(const std::string& path);
// Whether anything (a file, a folder) exists at path.
bool path_exists(const std::string& path);
// Whether a regular file (or a link to one) exists at path.
bool regular_file_exists(const std::string& path);
// A relative path as the current directory makes it absolute.
std::string absolute_path(const std::string& path);
// Whether two paths name one existing file (through links and other names).
bool same_file(const std::string& a, const std::string& b);

}  // namespace tolvek
