/*
 * Turns stat and fstat results into one snapshot form, so a file looked up by path can be compared
 * with one held open.
 */
#include "os/file_identity.h"

#include <sys/stat.h>

namespace tolvek {

namespace {

FileIdentity identity_of(const struct stat& st) {
  return {true, st.st_size, st.st_mtim, st.st_ino, st.st_dev};
}

}  // namespace

bool FileIdentity::operator==(const FileIdentity& other) const {
  if (exists != other.exists) return false;
  // Two absent files are equal; a copy with the same bytes but another inode is not.
  return !exists || (size == other.size && modified.tv_sec == other.modified.tv_sec &&
                     modified.tv_nsec == other.modified.tv_nsec && inode == other.inode &&
                     device == other.device);
}

FileIdentity file_identity(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? identity_of(st) : FileIdentity{};
}

FileIdentity file_identity(int fd) {
  struct stat st {};
  // A descriptor of -1, as an unopened reader holds, fails here and gives an absent file.
  return ::fstat(fd, &st) == 0 ? identity_of(st) : FileIdentity{};
}

}  // namespace tolvek
