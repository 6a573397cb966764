// What QODISK shows, without its screen: the files of a folder that match a
// wildcard filter, their sizes, dates and total, in the order chosen, and the
// space of the file system that holds the folder.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace tolvek::family {

struct FileEntry {
  std::string name;
  uint64_t size = 0;
  std::time_t modified = 0;
};

struct Listing {
  std::string folder;  // as searched, ending in "/"
  std::string filter;
  std::vector<FileEntry> files;
  std::string error;   // why the folder could not be read, else empty
};

enum class SortOrder { name, size, date };

// The folder "" is the current one; the filter "" is "*.*".
Listing list_files(const std::string& folder, const std::string& filter);
// Ascending by the order's key, then by name; descending reverses it.
void sort_files(std::vector<FileEntry>& files, SortOrder order, bool descending);
uint64_t total_size(const std::vector<FileEntry>& files);
// The position of the file named `name` (letter case ignored when no exact
// match), else 0.
size_t position_of(const std::vector<FileEntry>& files, const std::string& name);

// "1996-03-04 09:05"
std::string date_text(std::time_t when);

}  // namespace tolvek::family
