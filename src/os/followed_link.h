// Links in a folder that others share: whether one may be followed.
#pragma once

#include <sys/stat.h>

#include <string>

namespace tolvek {

// Whether the symbolic link at path may be followed by this user, as the
// kernel's protected-symlinks rule decides it: in a folder that everyone
// may write and that has the sticky bit, only a link that the user or the
// folder's owner owns. True when path is no link; false when its folder
// cannot be looked at.
bool may_follow_link(const std::string& path);

// Follows the links at path, one after another, to the file they name; false
// at the first link that may_follow_link refuses. A chain that ends nowhere,
// or goes on too long, leaves path as it was. Where path then names a file
// that is no link, `found` (when given) gets what the walk saw of it, so
// that the caller need not look again; else its st_mode is 0.
bool follow_links(std::string& path, struct stat* found = nullptr);

}  // namespace tolvek
