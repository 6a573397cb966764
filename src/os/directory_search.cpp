#include "os/directory_search.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cctype>

#include "os/path.h"

namespace tolvek {

namespace {

bool same_letter(char a, char b) {
  return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

// * and ? over the whole name; on a mismatch the latest * takes one more
// character, which keeps the work linear in practice.
bool glob_matches(std::string_view pattern, std::string_view name) {
  size_t p = 0, n = 0;
  size_t star = std::string_view::npos, star_n = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      star_n = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || same_letter(pattern[p], name[n]))) {
      ++p;
      ++n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++star_n;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

bool has_dot(std::string_view name) { return name.find('.') != std::string_view::npos; }

}  // namespace

bool matches_wildcard(std::string_view pattern, std::string_view name) {
  if (pattern.ends_with(".*")) {
    return glob_matches(pattern, name) ||
           (!has_dot(name) && glob_matches(pattern.substr(0, pattern.size() - 2), name));
  }
  if (pattern.ends_with('.')) {
    return !has_dot(name) && glob_matches(pattern.substr(0, pattern.size() - 1), name);
  }
  return glob_matches(pattern, name);
}

bool names_a_pattern(std::string_view path) {
  return name_part(path).find_first_of("*?") != std::string::npos;
}

DirectorySearch::DirectorySearch(const std::string& pattern) {
  wildcard_ = name_part(pattern);
  dir_ = ::opendir(folder_part(pattern).c_str());
  next();
}

DirectorySearch::~DirectorySearch() {
  if (dir_ != nullptr) ::closedir(dir_);
}

void DirectorySearch::next() {
  found_ = false;
  if (dir_ == nullptr) return;
  while (const dirent* entry = ::readdir(dir_)) {
    // Hidden files (a save's temporary file among them) are not the user's to pick.
    if (entry->d_name[0] == '.' || !matches_wildcard(wildcard_, entry->d_name)) continue;
    bool regular = entry->d_type == DT_REG;
    // Links and file systems without entry types: ask the file itself.
    if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
      struct stat st {};
      regular = ::fstatat(::dirfd(dir_), entry->d_name, &st, 0) == 0 && S_ISREG(st.st_mode);
    }
    if (regular) {
      name_ = entry->d_name;
      found_ = true;
      return;
    }
  }
}

}  // namespace tolvek
