/*
 * Walks a folder's entries through a block that getdents64 refills whenever the last one is used
 * up.
 */
#include "os/directory_listing.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace tolvek {

DirectoryListing::DirectoryListing(const std::string& folder)
    : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC)) {}

DirectoryListing::~DirectoryListing() {
  if (owned_ && fd_ >= 0) ::close(fd_);
}

const char* DirectoryListing::next() {
  if (fd_ < 0) return nullptr;
  // Both start at 0, so the first call reads a block.
  if (at_ == got_) {
    ssize_t got;
    do {
      got = ::getdents64(fd_, block_, sizeof block_);
    } while (got < 0 && errno == EINTR);
    if (got <= 0) return nullptr;
    got_ = static_cast<size_t>(got);
    at_ = 0;
  }
  const auto* entry = reinterpret_cast<const dirent64*>(block_ + at_);
  // Entries vary in length, and each gives its own.
  at_ += entry->d_reclen;
  return entry->d_name;
}

}  // namespace tolvek
