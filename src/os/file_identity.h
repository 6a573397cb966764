// What a file is on disk at one moment, to tell later whether it is still
// the same file with the same contents: its size, last change (to the
// nanosecond), inode and device.
#pragma once

#include <sys/types.h>

#include <ctime>
#include <string>

namespace tolvek {

struct FileIdentity {
  bool exists = false;
  off_t size = 0;
  timespec modified{};
  ino_t inode = 0;
  dev_t device = 0;

  bool operator==(const FileIdentity& other) const;
};

// The file at path, through links; one that cannot be looked at counts as
// absent.
FileIdentity file_identity(const std::string& path);
// The file open at fd.
FileIdentity file_identity(int fd);

}  // namespace tolvek
