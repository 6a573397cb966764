// Whether a file that holds commands is the user's own.
#pragma once

#include <string>

namespace tolvek {

// Whether the file at path (through links) belongs to the user or to root,
// and no one else may change it: not writable by others, nor by its group
// unless that is the user's own group (so that a umask of 002 keeps the
// user's files their own). False when there is no such file.
bool is_own_file(const std::string& path);
// The same, but also true when nothing is at path: a file not there holds
// no one else's commands. One look at the file, where asking whether it
// exists first took two.
bool is_own_file_or_none(const std::string& path);

}  // namespace tolvek
