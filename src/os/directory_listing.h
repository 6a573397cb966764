// The names a folder holds, read a block at a time into the listing itself:
// opendir takes a buffer of 32 KB from the heap for every folder it lists,
// and a save lists its folder every time.
#pragma once

#include <dirent.h>

#include <cstddef>
#include <string>

namespace tolvek {

class DirectoryListing {
 public:
  explicit DirectoryListing(const std::string& folder);
  // The folder open at `folder_fd` (for reading, at its start), which stays
  // the caller's to close.
  explicit DirectoryListing(int folder_fd) : fd_(folder_fd), owned_(false) {}
  ~DirectoryListing();
  DirectoryListing(const DirectoryListing&) = delete;
  DirectoryListing& operator=(const DirectoryListing&) = delete;

  // The next name, "." and ".." among them, in the order the folder holds
  // them, as readdir gives them; null at the end, on a read error, and when
  // the folder did not open. Valid until the next call.
  const char* next();

 private:
  int fd_;
  bool owned_ = true;
  size_t at_ = 0;
  size_t got_ = 0;
  alignas(dirent64) char block_[8192];
};

}  // namespace tolvek
