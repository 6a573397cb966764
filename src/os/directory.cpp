#include "os/directory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <vector>

namespace tolvek {

std::string current_directory() {
  std::vector<char> buffer(PATH_MAX);
  if (::getcwd(buffer.data(), buffer.size()) == nullptr) return {};
  return buffer.data();
}

bool make_current_directory(const std::string& path) {
  return !path.empty() && ::chdir(path.c_str()) == 0;
}

bool path_exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

}  // namespace tolvek
