// Links that another user seems to have planted in a folder that everyone
// may write. Only root can give a link away; elsewhere such cases skip.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "support/as_user.h"

namespace tolvek::testing {

inline constexpr uid_t OTHER_USER = 65534;  // nobody

// A folder that everyone may write, with the sticky bit, as /tmp is.
inline bool make_shared_folder(const std::string& path) {
  return ::mkdir(path.c_str(), 0755) == 0 && ::chmod(path.c_str(), 01777) == 0;
}

// A link at `at` to `target`, owned by `owner`.
inline bool plant_link(const std::string& target, const std::string& at, uid_t owner) {
  return ::symlink(target.c_str(), at.c_str()) == 0 && ::lchown(at.c_str(), owner, owner) == 0;
}

inline bool is_link(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

}  // namespace tolvek::testing
