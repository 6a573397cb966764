/*
 * Thin wrappers over the system's calls for the current directory and file status, which report
 * failure as an empty string or false.
 */
#include "os/directory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>

namespace tolvek {

std::string current_directory() {
  char buffer[PATH_MAX];
  if (::getcwd(buffer, sizeof buffer) == nullptr) return {};
  return buffer;
}

bool make_current_directory(const std::string& path) {
  return !path.empty() && ::chdir(path.c_str()) == 0;
}

bool path_exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

bool regular_file_exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string absolute_path(const std::string& path) {
  if (path.empty() || path.starts_with('/')) return path;
  const std::string here = current_directory();
  // In /data, "a.txt" gives "/data/a.txt"; "." and ".." parts stay as written, and an unknown
  // current directory leaves the path relative.
  return here.empty() ? path : here + "/" + path;
}

bool same_file(const std::string& a, const std::string& b) {
  struct stat first {}, second {};
  // Inode numbers are unique only within one file system, so the device must match too.
  return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

}  // namespace tolvek
