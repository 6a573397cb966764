#include "os/family_folder.h"

#include <unistd.h>

#include <climits>

#include "os/path.h"

namespace tolvek {

std::string family_folder_of(const std::string& executable) {
  std::string prefix = folder_part(folder_part(executable));
  if (prefix.back() != '/') prefix += '/';
  return prefix + "libexec/tolvek";
}

namespace {

std::string read_family_folder() {
  char buffer[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer);
  if (n <= 0 || static_cast<size_t>(n) >= sizeof buffer) return {};
  return family_folder_of(std::string(buffer, static_cast<size_t>(n)));
}

}  // namespace

// Read once for the process: the program is started once from its place,
// and the runs a test or a fuzz target starts in it ask for it every time.
const std::string& family_folder() {
  static const std::string folder = read_family_folder();
  return folder;
}

}  // namespace tolvek
