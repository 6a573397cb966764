#include "os/path_lookup.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "os/directory.h"

namespace tolvek {

namespace {

// The path of `name` in `directory`, built in place: most of the places
// looked in do not hold the file, and a string for each would be taken from
// the heap only to be thrown away. Empty when it is too long for a path.
class Candidate {
 public:
  Candidate(std::string_view directory, std::string_view name) {
    if (directory.empty()) directory = ".";
    const bool slash = directory.back() != '/';
    length_ = directory.size() + (slash ? 1 : 0) + name.size();
    if (length_ >= sizeof path_) {
      length_ = 0;
      path_[0] = '\0';
      return;
    }
    std::memcpy(path_, directory.data(), directory.size());
    if (slash) path_[directory.size()] = '/';
    std::memcpy(path_ + length_ - name.size(), name.data(), name.size());
    path_[length_] = '\0';
  }

  bool fits() const { return length_ > 0; }
  bool is_regular_file() const {
    struct stat st {};
    return fits() && ::stat(path_, &st) == 0 && S_ISREG(st.st_mode);
  }
  std::string path() const { return std::string(path_, length_); }

 private:
  char path_[PATH_MAX];
  size_t length_;
};

}  // namespace

std::string locate_on_path(const std::string& name) {
  // The current directory is asked for its path only when it holds the
  // file: most searches find nothing there, and a relative name is a
  // shorter walk.
  if (Candidate(".", name).is_regular_file()) {
    if (const Candidate here(current_directory(), name); here.fits()) return here.path();
  }
  const char* path = std::getenv("PATH");
  if (path == nullptr) return {};
  std::string_view rest(path);
  while (true) {
    const size_t colon = rest.find(':');
    const std::string_view directory = rest.substr(0, colon);
    // An empty PATH entry means the current directory, already searched.
    if (!directory.empty()) {
      if (const Candidate candidate(directory, name); candidate.is_regular_file()) return candidate.path();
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
