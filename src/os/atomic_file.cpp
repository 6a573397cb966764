#include "os/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tolvek {

namespace {

constexpr size_t BUFFER_SIZE = 1 << 20;

std::string directory_of(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool write_all(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// A link stays a link: the file it names is the one replaced.
std::string file_behind_link(std::string path) {
  struct stat link {};
  if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
  char* target = ::realpath(path.c_str(), nullptr);
  if (target == nullptr) return path;
  path = target;
  std::free(target);
  return path;
}

// Renames only when nothing has the new name, even if it appears meanwhile.
// A file system that cannot rename so gets a hard link instead.
bool rename_keeping(const char* from, const char* to) {
  if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL) return false;
  if (::link(from, to) != 0) return false;
  ::unlink(from);
  return true;
}

}  // namespace

AtomicFileWriter::AtomicFileWriter(std::string path, bool synced, ExistingFile existing)
    : path_(file_behind_link(std::move(path))), synced_(synced), existing_(existing) {
  struct stat old_file {};
  if (existing_ == ExistingFile::keep && ::lstat(path_.c_str(), &old_file) == 0) return;
  const bool replacing = ::stat(path_.c_str(), &old_file) == 0;
  // Only a regular file is ever replaced: a FIFO, a device or a folder in
  // its place stays what it is.
  if (replacing && !S_ISREG(old_file.st_mode)) return;
  temp_path_ = directory_of(path_) + "/.tolvek-XXXXXX";
  fd_ = ::mkstemp(temp_path_.data());
  if (fd_ < 0) return;
  // A replaced file keeps its owner where the system allows it, and its
  // permissions (set after the owner, which may clear some of them); a new
  // one gets the usual permissions.
  mode_t mode;
  if (replacing) {
    // Refused unless the writer may give the file away: it stays the writer's.
    [[maybe_unused]] const int owned = ::fchown(fd_, old_file.st_uid, old_file.st_gid);
    mode = old_file.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  if (::fchmod(fd_, mode) != 0) failed_ = true;
  buffer_.reserve(BUFFER_SIZE);
}

AtomicFileWriter::~AtomicFileWriter() {
  if (fd_ >= 0) ::close(fd_);
  if (!committed_ && !temp_path_.empty() && fd_ >= 0) ::unlink(temp_path_.c_str());
}

void AtomicFileWriter::put(const char* data, size_t size) {
  if (!write_all(fd_, data, size)) {
    failed_ = true;
    return;
  }
  // Start writing to disk now, so that the sync at the end has little left
  // to wait for.
  if (synced_) ::sync_file_range(fd_, written_, static_cast<off_t>(size), SYNC_FILE_RANGE_WRITE);
  written_ += static_cast<off_t>(size);
}

void AtomicFileWriter::flush_buffer() {
  if (fd_ < 0 || failed_) return;
  put(buffer_.data(), buffer_.size());
  buffer_.clear();
}

void AtomicFileWriter::write(const void* data, size_t size) {
  if (!ok()) return;
  if (buffer_.size() + size > BUFFER_SIZE) flush_buffer();
  // A block as large as the buffer goes out as it is, without a copy.
  if (size >= BUFFER_SIZE) {
    put(static_cast<const char*>(data), size);
    return;
  }
  buffer_.append(static_cast<const char*>(data), size);
}

bool AtomicFileWriter::commit() {
  if (fd_ < 0) return false;
  flush_buffer();
  if (!failed_ && synced_ && ::fsync(fd_) != 0) failed_ = true;
  if (::close(fd_) != 0) failed_ = true;
  fd_ = -1;
  const bool placed = !failed_ && (existing_ == ExistingFile::keep
                                       ? rename_keeping(temp_path_.c_str(), path_.c_str())
                                       : ::rename(temp_path_.c_str(), path_.c_str()) == 0);
  if (!placed) {
    ::unlink(temp_path_.c_str());
    return false;
  }
  committed_ = true;
  return true;
}

bool replace_file(const std::string& path, const void* data, size_t size) {
  AtomicFileWriter writer(path);
  writer.write(data, size);
  return writer.commit();
}

}  // namespace tolvek
