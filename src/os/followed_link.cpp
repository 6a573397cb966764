/*
 * Walks a chain of symbolic links one readlink at a time on a copy of the path, asking
 * may_follow_link before each hop. The caller's path is replaced only once the walk reaches
 * something that is no link.
 */
#include "os/followed_link.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <string_view>

#include "os/path.h"

namespace tolvek {

namespace {

constexpr int MAX_LINKS = 40;  // as many as the kernel follows

}  // namespace

bool may_follow_link(const std::string& path) {
  struct stat link {};
  if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return true;
  if (link.st_uid == ::geteuid()) return true;
  const std::string folder_path = folder_part(path);
  struct stat folder {};
  if (::stat(folder_path.c_str(), &folder) != 0) return false;
  // Both bits must be set for the owner check to matter: mode 1777 goes on to it, while 0777 or
  // 1755 returns true here.
  constexpr mode_t SHARED = S_ISVTX | S_IWOTH;
  if ((folder.st_mode & SHARED) != SHARED) return true;
  return folder.st_uid == link.st_uid;
}

bool follow_links(std::string& path, struct stat* found) {
  if (found != nullptr) found->st_mode = 0;
  // Most paths are no link: they are looked at before any copy is made.
  struct stat file {};
  if (::lstat(path.c_str(), &file) != 0) return true;
  if (!S_ISLNK(file.st_mode)) {
    if (found != nullptr) *found = file;
    return true;
  }
  std::string at = path;
  for (int hop = 0; hop < MAX_LINKS; ++hop) {
    // The first pass reuses the lstat made above.
    if (hop > 0 && ::lstat(at.c_str(), &file) != 0) return true;
    if (!S_ISLNK(file.st_mode)) {
      path = at;
      if (found != nullptr) *found = file;
      return true;
    }
    if (!may_follow_link(at)) return false;
    char target[PATH_MAX];
    const ssize_t size = ::readlink(at.c_str(), target, sizeof target);
    // readlink cuts a long target silently, so one that fills the buffer may be incomplete and is
    // not used.
    if (size <= 0 || static_cast<size_t>(size) >= sizeof target) return true;
    const std::string_view named(target, static_cast<size_t>(size));
    // A relative target counts from the link's own folder: /a/b naming c gives /a/c.
    at = named.front() == '/' ? std::string(named) : folder_part(at) + "/" + std::string(named);
  }
  return true;
}

}  // namespace tolvek
