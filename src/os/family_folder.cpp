#include "os/family_folder.h"

#include <unistd.h>

#include <climits>

namespace tolvek {

namespace {

// The path without its last component; "/" for a name in the root.
std::string parent_of(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

std::string family_folder_of(const std::string& executable) {
  std::string prefix = parent_of(parent_of(executable));
  if (prefix.back() != '/') prefix += '/';
  return prefix + "libexec/tolvek";
}

std::string family_folder() {
  char buffer[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer);
  if (n <= 0 || static_cast<size_t>(n) >= sizeof buffer) return {};
  return family_folder_of(std::string(buffer, static_cast<size_t>(n)));
}

}  // namespace tolvek
