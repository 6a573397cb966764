/*
 * Reads a folder into a Listing and provides the sorting, totals and look-ups that work on its
 * files. list_files checks the filter and the folder first, and a failed check returns a Listing
 * with its error set and no files. Otherwise it collects the matches and hands them to sort_files,
 * so they come back by name, ascending. Positions hold only until the next sort.
 */
#include "family/qodisk/disk_listing.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "os/directory_search.h"

namespace tolvek::family {

namespace {

std::string folder_error(const std::string& shown, int error) {
  if (error == ENOENT) return "No folder " + shown;
  if (error == ENOTDIR) return shown + " is not a folder";
  return "Cannot read " + shown + ": " + std::strerror(error);
}

// Names that differ only in case are ordered by their bytes, so README comes before readme in each
// sort.
bool name_before(const FileEntry& a, const FileEntry& b) {
  const int folded = ::strcasecmp(a.name.c_str(), b.name.c_str());
  return folded != 0 ? folded < 0 : a.name < b.name;
}

}  // namespace

Listing list_files(const std::string& folder, const std::string& filter) {
  Listing listing;
  // The closing slash lets the filter and the file names be appended directly: "" becomes "./",
  // "docs" becomes "docs/".
  listing.folder = folder.empty() ? "./" : folder.ends_with('/') ? folder : folder + "/";
  listing.filter = filter.empty() ? "*.*" : filter;
  if (listing.filter.find('/') != std::string::npos) {
    listing.error = "The filter " + listing.filter + " is a path, not a name pattern";
    return listing;
  }
  struct stat st {};
  if (::stat(listing.folder.c_str(), &st) != 0) {
    listing.error = folder_error(listing.folder, errno);
    return listing;
  }
  if (!S_ISDIR(st.st_mode)) {
    listing.error = folder_error(listing.folder, ENOTDIR);
    return listing;
  }
  // stat succeeds without the right to read the folder itself, so that is tested apart: R to list
  // the names, X to reach the files.
  if (::access(listing.folder.c_str(), R_OK | X_OK) != 0) {
    listing.error = folder_error(listing.folder, errno);
    return listing;
  }
  for (DirectorySearch search(listing.folder + listing.filter); search.found(); search.next()) {
    struct stat file {};
    // A file removed since the search saw it is left out.
    if (::stat((listing.folder + search.name()).c_str(), &file) != 0) continue;
    listing.files.push_back({search.name(), static_cast<uint64_t>(file.st_size), file.st_mtime});
  }
  sort_files(listing.files, SortOrder::name, false);
  return listing;
}

void sort_files(std::vector<FileEntry>& files, SortOrder order, bool descending) {
  const auto before = [order](const FileEntry& a, const FileEntry& b) {
    switch (order) {
      case SortOrder::size:
        if (a.size != b.size) return a.size < b.size;
        break;
      case SortOrder::date:
        if (a.modified != b.modified) return a.modified < b.modified;
        break;
      case SortOrder::name: break;
    }
    return name_before(a, b);
  };
  if (descending) {
    // The arguments are swapped, not the result negated: a negated result would put equal files
    // before each other, which std::stable_sort does not allow. Names under equal sizes or dates
    // are reversed too.
    std::stable_sort(files.begin(), files.end(), [&](const FileEntry& a, const FileEntry& b) { return before(b, a); });
  } else {
    std::stable_sort(files.begin(), files.end(), before);
  }
}

uint64_t total_size(const std::vector<FileEntry>& files) {
  uint64_t total = 0;
  for (const FileEntry& f : files) total += f.size;
  return total;
}

// The whole list is searched for the exact name before case is ignored. A 0 can also mean no match
// or an empty list, so check for files before using it as an index.
size_t position_of(const std::vector<FileEntry>& files, const std::string& name) {
  if (name.empty()) return 0;
  for (size_t i = 0; i < files.size(); ++i) {
    if (files[i].name == name) return i;
  }
  for (size_t i = 0; i < files.size(); ++i) {
    if (::strcasecmp(files[i].name.c_str(), name.c_str()) == 0) return i;
  }
  return 0;
}

std::string date_text(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char text[32];
  // The remainder keeps the year to four digits, so the text fits its column.
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", (local.tm_year + 1900) % 10000, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min);
  return text;
}

}  // namespace tolvek::family
