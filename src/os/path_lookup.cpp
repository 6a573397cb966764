#include "os/path_lookup.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string_view>

#include "os/directory.h"

namespace tolvek {

namespace {

bool is_regular_file(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string joined(std::string_view directory, const std::string& name) {
  std::string path(directory.empty() ? std::string_view(".") : directory);
  if (path.back() != '/') path.push_back('/');
  path.append(name);
  return path;
}

}  // namespace

std::string locate_on_path(const std::string& name) {
  if (const std::string here = joined(current_directory(), name); is_regular_file(here)) return here;
  const char* path = std::getenv("PATH");
  if (path == nullptr) return {};
  std::string_view rest(path);
  while (true) {
    const size_t colon = rest.find(':');
    const std::string_view directory = rest.substr(0, colon);
    // An empty PATH entry means the current directory, already searched.
    if (!directory.empty()) {
      if (std::string candidate = joined(directory, name); is_regular_file(candidate)) {
        return candidate;
      }
    }
    if (colon == std::string_view::npos) return {};
    rest.remove_prefix(colon + 1);
  }
}

std::string locate_with_fallback(const std::string& name) {
  std::string found = locate_on_path(name);
  return found.size() < 10 ? name : found;
}

}  // namespace tolvek
