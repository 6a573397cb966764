#include "os/atomic_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <thread>

#include "os/directory_listing.h"
#include "os/fatal_signal.h"
#include "os/file_write.h"
#include "os/followed_link.h"
#include "os/path.h"

namespace tolvek {

namespace {

constexpr size_t BUFFER_SIZE = 1 << 20;

constexpr std::string_view TEMP_MARK = ".tolvek-";
constexpr size_t TEMP_UNIQUE = 6;  // the XXXXXX of mkstemp
// From this size a replaced file is set aside under a temporary name and
// removed after the save: freeing a large file's pages and blocks, which
// the rename over it did, took longer than a third of the save.
constexpr off_t SET_ASIDE_MIN = off_t{4} << 20;

// The temporary file of the save under way, for a signal handler to remove.
char unfinished[PATH_MAX];
volatile sig_atomic_t unfinished_set = 0;

void mark_unfinished(const std::string& path) {
  if (path.size() >= sizeof unfinished) return;
  std::memcpy(unfinished, path.c_str(), path.size() + 1);
  unfinished_set = 1;
}

// Temporary files of this name that a crash left behind: a save under way
// has its own open, and loses nothing but its rename when it meets this.
void remove_leftovers(int folder_fd, const std::string& folder, std::string_view prefix) {
  if (folder_fd < 0) return;
  DirectoryListing listing(folder_fd);
  while (const char* entry = listing.next()) {
    const std::string_view name = entry;
    if (name.size() != prefix.size() + TEMP_UNIQUE || !name.starts_with(prefix)) continue;
    struct stat file {};
    const std::string path = folder + "/" + std::string(name);
    if (::lstat(path.c_str(), &file) == 0 && S_ISREG(file.st_mode)) ::unlink(path.c_str());
  }
}

int open_folder(const std::string& folder) { return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); }

// The folder's entry for the renamed file at `path` reaches the disk too,
// through the folder's descriptor when the writer has one. A file system
// that cannot sync a folder (EINVAL) keeps what it can.
bool sync_folder(int folder_fd, const std::string& path) {
  const int fd = folder_fd >= 0 ? folder_fd : open_folder(folder_part(path));
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
  if (fd != folder_fd) ::close(fd);
  return synced;
}

// Renames only when nothing has the new name, even if it appears meanwhile.
// The system tells the umask only by setting it.
mode_t current_umask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

// A file system that cannot rename so gets a hard link instead.
bool rename_keeping(const char* from, const char* to) {
  if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL) return false;
  if (::link(from, to) != 0) return false;
  ::unlink(from);
  return true;
}

// A second name for the file at `path`, beside it and of the temporary
// files' form, made from `temp_path`; empty when none could be made.
std::string set_aside(const std::string& path, const std::string& temp_path) {
  static constexpr std::string_view LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string aside = temp_path;
  const size_t unique = aside.size() - TEMP_UNIQUE;
  for (size_t attempt = 1; attempt <= LETTERS.size(); ++attempt) {
    aside[unique] = LETTERS[(LETTERS.find(temp_path[unique]) + attempt) % LETTERS.size()];
    if (::link(path.c_str(), aside.c_str()) == 0) return aside;
    if (errno != EEXIST) break;
  }
  return {};
}

// The thread that removes the last file set aside; the process waits for
// it when it ends. It belongs to the process, not to a run.
std::jthread remover;

// Removes a file set aside on a thread of its own; the one before is
// waited for first.
void remove_in_background(std::string path) {
  if (remover.joinable()) remover.join();
  try {
    remover = std::jthread([path] { ::unlink(path.c_str()); });
  } catch (const std::system_error&) {
    ::unlink(path.c_str());
  }
}

}  // namespace

AtomicFileWriter::AtomicFileWriter(std::string path, bool synced, ExistingFile existing)
    : path_(std::move(path)), synced_(synced), existing_(existing) {
  struct stat old_file {};
  if (existing_ == ExistingFile::keep && ::lstat(path_.c_str(), &old_file) == 0) {
    error_ = EEXIST;
    return;
  }
  // A link stays a link: the file it names is the one replaced, unless
  // someone else planted it. A scratch file follows no link at all: it
  // takes the place of whatever has its name.
  struct stat followed {};
  if (synced_ && !follow_links(path_, &followed)) {
    error_ = EACCES;
    return;
  }
  // The walk over the links has looked at the file already when it found
  // one; where it did not (a chain longer than it follows), the system's
  // own walk may still.
  bool found = synced_ && followed.st_mode != 0;
  if (found) {
    old_file = followed;
  } else {
    found = (synced_ ? ::stat(path_.c_str(), &old_file) : ::lstat(path_.c_str(), &old_file)) == 0;
  }
  const bool replacing = replacing_ = found && !S_ISLNK(old_file.st_mode);
  old_size_ = replacing ? old_file.st_size : 0;
  // Only a regular file is ever replaced: a FIFO, a device or a folder in
  // its place stays what it is.
  if (replacing && !S_ISREG(old_file.st_mode)) {
    error_ = S_ISDIR(old_file.st_mode) ? EISDIR : EINVAL;
    return;
  }
  // Hidden, and named after its file, so that a leftover is known as one;
  // its path is built in one piece, the prefix of the leftovers first.
  const std::string folder = folder_part(path_);
  const std::string name = name_part(path_);
  temp_path_.reserve(folder.size() + 2 + name.size() + TEMP_MARK.size() + TEMP_UNIQUE);
  temp_path_.append(folder).append("/.").append(name).append(TEMP_MARK);
  folder_fd_ = open_folder(folder);
  remove_leftovers(folder_fd_, folder, std::string_view(temp_path_).substr(folder.size() + 1));
  temp_path_.append(TEMP_UNIQUE, 'X');
  fd_ = ::mkostemp(temp_path_.data(), O_CLOEXEC | O_NOFOLLOW);
  if (fd_ < 0) {
    error_ = errno;
    return;
  }
  mark_unfinished(temp_path_);
  // A replaced file keeps its owner where the system allows it, and its
  // permissions (set after the owner, which may clear some of them); a new
  // one gets the usual permissions.
  mode_t mode;
  if (replacing) {
    // Refused unless the writer may give the file away: it stays the writer's.
    [[maybe_unused]] const int owned = ::fchown(fd_, old_file.st_uid, old_file.st_gid);
    mode = old_file.st_mode & 07777;
  } else {
    mode = 0666 & ~current_umask();
  }
  if (::fchmod(fd_, mode) != 0) fail();
}

void AtomicFileWriter::set_new_file_permissions(mode_t permissions) {
  if (fd_ < 0 || replacing_) return;
  if (::fchmod(fd_, permissions & 0777 & ~current_umask()) != 0) fail();
}

AtomicFileWriter::~AtomicFileWriter() {
  if (folder_fd_ >= 0) ::close(folder_fd_);
  if (fd_ < 0) return;
  ::close(fd_);
  if (!committed_) ::unlink(temp_path_.c_str());
  unfinished_set = 0;
}

void AtomicFileWriter::fail() {
  if (!failed_) error_ = errno;
  failed_ = true;
}

void AtomicFileWriter::put(const char* data, size_t size, bool more_to_come) {
  if (!write_whole(fd_, data, size)) {
    fail();
    return;
  }
  // Start writing to disk now, so that the sync at the end has little left
  // to wait for; the last piece goes with the sync itself.
  if (synced_ && more_to_come) ::sync_file_range(fd_, written_, static_cast<off_t>(size), SYNC_FILE_RANGE_WRITE);
  written_ += static_cast<off_t>(size);
}

void AtomicFileWriter::flush_buffer(bool more_to_come) {
  if (fd_ < 0 || failed_ || buffer_.empty()) return;
  put(buffer_.data(), buffer_.size(), more_to_come);
  buffer_.clear();
}

void AtomicFileWriter::write(const void* data, size_t size) {
  if (!ok()) return;
  if (buffer_.size() + size > BUFFER_SIZE) flush_buffer(true);
  // A block as large as the buffer goes out as it is, without a copy.
  if (size >= BUFFER_SIZE) {
    put(static_cast<const char*>(data), size, true);
    return;
  }
  buffer_.append(static_cast<const char*>(data), size);
}

void AtomicFileWriter::expect(size_t size) {
  if (!ok() || size == 0) return;
  const auto at = written_ + static_cast<off_t>(buffer_.size());
  if (::fallocate(fd_, FALLOC_FL_KEEP_SIZE, at, static_cast<off_t>(size)) == 0) room_set_aside_ = true;
}

bool AtomicFileWriter::commit(const std::function<void()>& replaced) {
  if (fd_ < 0) {
    errno = error_;
    return false;
  }
  flush_buffer(false);
  // Room set aside past the end goes back.
  if (!failed_ && room_set_aside_ && ::ftruncate(fd_, written_) != 0) fail();
  if (!failed_ && synced_ && ::fsync(fd_) != 0) fail();
  if (::close(fd_) != 0) fail();
  fd_ = -1;
  bool placed = false;
  // The old file keeps a second name until it has been replaced, so that
  // the rename does not free it.
  const std::string aside =
      !failed_ && existing_ == ExistingFile::replace && old_size_ >= SET_ASIDE_MIN ? set_aside(path_, temp_path_)
                                                                                  : std::string();
  {
    // A signal during the rename is acted on once `replaced` has run.
    const EndingSignalsWait waiting;
    placed = !failed_ && (existing_ == ExistingFile::keep ? rename_keeping(temp_path_.c_str(), path_.c_str())
                                                          : ::rename(temp_path_.c_str(), path_.c_str()) == 0);
    if (placed && replaced) replaced();
  }
  if (!aside.empty()) {
    if (placed) {
      remove_in_background(aside);
    } else {
      ::unlink(aside.c_str());
    }
  }
  if (!placed) {
    fail();
    ::unlink(temp_path_.c_str());
  }
  unfinished_set = 0;
  if (placed && synced_ && !sync_folder(folder_fd_, path_)) fail();
  committed_ = placed;
  errno = error_;
  return placed && !failed_;
}

bool replace_file(const std::string& path, const void* data, size_t size) {
  AtomicFileWriter writer(path);
  writer.write(data, size);
  return writer.commit();
}

void remove_unfinished_save() {
  if (unfinished_set) ::unlink(unfinished);
}

}  // namespace tolvek
