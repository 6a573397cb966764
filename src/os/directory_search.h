// Searching a directory with a DOS wildcard name: * any run of characters,
// ? one character, letter case ignored. Regular files only, whole names, in
// the order the directory holds them.
#pragma once

#include <dirent.h>

#include <string>
#include <string_view>

namespace tolvek {

// A name ending in ".*" also matches names without a dot (so "*.*" matches
// every name); a name ending in "." matches only names without a dot.
bool matches_wildcard(std::string_view pattern, std::string_view name);
// Whether the last part of path holds a wildcard, so that it names a search
// pattern (the default path "dir/*.*") rather than a file: DOS could not
// create such a file, and a file of that name would be no collection.
bool names_a_pattern(std::string_view path);

class DirectorySearch {
 public:
  // pattern: a directory path followed by a wildcard name ("/data/*.TXT");
  // without a "/" the current directory is searched. Finds the first match.
  explicit DirectorySearch(const std::string& pattern);
  ~DirectorySearch();
  DirectorySearch(const DirectorySearch&) = delete;
  DirectorySearch& operator=(const DirectorySearch&) = delete;

  // Whether a matching name is waiting in name().
  bool found() const { return found_; }
  const std::string& name() const { return name_; }
  // Moves on to the next match, if any.
  void next();

 private:
  DIR* dir_ = nullptr;
  std::string wildcard_;
  std::string name_;
  bool found_ = false;
};

}  // namespace tolvek
