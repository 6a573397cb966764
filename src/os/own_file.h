// Whether a file that holds commands is the user's own.
#pragma once

#include <string>

namespace tolvek {

// Whether the file at path (through links) belongs to the user or to root,
// and no one else may change it: not writable by others, nor by its group
// unless that is the user's own group (so that a umask of 002 keeps the
// user's files their own). False when there is no such file.
bool is_own_file(const std::string& path);

}  // namespace tolvek
