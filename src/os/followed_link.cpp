#include "os/followed_link.h"

#include <sys/stat.h>
#include <unistd.h>

namespace tolvek {

bool may_follow_link(const std::string& path) {
  struct stat link {};
  if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return true;
  if (link.st_uid == ::geteuid()) return true;
  const auto slash = path.rfind('/');
  const std::string folder_path = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  struct stat folder {};
  if (::stat(folder_path.c_str(), &folder) != 0) return false;
  constexpr mode_t SHARED = S_ISVTX | S_IWOTH;
  if ((folder.st_mode & SHARED) != SHARED) return true;
  return folder.st_uid == link.st_uid;
}

}  // namespace tolvek
