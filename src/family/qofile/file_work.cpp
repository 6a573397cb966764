/*
 * Lists the files of a folder and copies, renames or deletes one of them, returning each failure
 * as a text for the user. A change first asks folder_refuses or target_refuses for a reason not to
 * start, and takes effect only in its last step: a commit, a rename or an unlink. Another program
 * can overtake those checks, so under ExistingFile::keep the last step itself has to fail when the
 * new name exists.
 */
#include "family/qofile/file_work.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <vector>

#include "family/common/shared_files.h"
#include "os/directory.h"
#include "os/directory_search.h"
#include "os/dos_text_file.h"
#include "os/path.h"

namespace tolvek::family {

namespace {

std::string system_reason() { return std::strerror(errno); }

// Why a change inside the folder of path cannot be made, or empty. A folder
// without any write bit is the owner's wish, even for root.
std::string folder_refuses(const std::string& path) {
  const std::string folder = folder_part(path);
  return is_read_only(folder) ? folder + " is read-only" : std::string();
}

// stat follows links, so a link and its target count as the same file. False when either name
// cannot be looked up, as with a new name that does not exist yet.
bool same_file(const std::string& a, const std::string& b) {
  struct stat x {}, y {};
  return ::stat(a.c_str(), &x) == 0 && ::stat(b.c_str(), &y) == 0 && x.st_dev == y.st_dev &&
         x.st_ino == y.st_ino;
}

bool is_folder(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Why `to` cannot take the file, or empty.
std::string target_refuses(const std::string& from, const std::string& to, ExistingFile existing) {
  if (is_folder(to)) return to + " is a folder";
  // Needed for a replacing change too: rename() on two hard links of one file succeeds and does
  // nothing, so both names would stay.
  if (same_file(from, to)) return from + " and " + to + " are the same file";
  if (existing == ExistingFile::keep && name_taken(to)) return to + " already exists";
  return folder_refuses(to);
}

// Nothing of the new name is replaced, even one that appears meanwhile; a
// file system that cannot rename so gets a hard link, then the old name goes.
bool rename_keeping(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  // EINVAL is the answer of a file system without RENAME_NOREPLACE; other errors are final. link()
  // also fails on an existing name, and errno is left for rename_file to turn into its message.
  if (errno != EINVAL) return false;
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  ::unlink(from.c_str());
  return true;
}

// Owns an open descriptor and closes it at the end of the scope, so copy_file can return early at
// any point. It cannot be copied, since two owners would close the same number twice.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

std::string folder_of(const std::string& dir) {
  return dir.empty() || dir.back() == '/' ? dir : dir + "/";
}

std::string path_in(const std::string& folder, const std::string& name) {
  // With the folder cards/, the name a.txt gives cards/a.txt, while /tmp/a.txt stays as it is.
  return !name.empty() && name.front() == '/' ? name : folder + name;
}

std::vector<ListedFile> list_matching_files(const std::string& folder, const std::string& filter) {
  std::vector<ListedFile> files;
  for (DirectorySearch search(folder + filter); search.found(); search.next()) {
    // Hidden, as a save's temporary file is.
    if (search.name().starts_with('.')) continue;
    struct stat st {};
    // A file deleted since the search found its name is left out. For a link, size and time are
    // those of its target.
    if (::stat((folder + search.name()).c_str(), &st) != 0) continue;
    files.push_back({search.name(), st.st_size, st.st_mtime});
  }
  std::ranges::sort(files, {}, &ListedFile::name);
  return files;
}

bool name_taken(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

bool is_open_collection(const std::string& path) {
  const char* collection = std::getenv("TOLVEK_FILE");
  return collection != nullptr && *collection != '\0' && same_file(path, collection);
}

std::string copy_file(const std::string& from, const std::string& to, ExistingFile existing) {
  errno = 0;  // a name that opens but is no file sets none
  const Descriptor in(open_regular_file(from));
  if (in.get() < 0) return "cannot read " + from + ": " + (errno != 0 ? system_reason() : "not a file");
  if (std::string refused = target_refuses(from, to, existing); !refused.empty()) return refused;
  AtomicFileWriter out(to, true, existing);
  if (!out.ok()) return "cannot write " + to + ": " + system_reason();
  // A private file stays private in its copy.
  struct stat original {};
  if (::fstat(in.get(), &original) == 0) out.set_new_file_permissions(original.st_mode);
  std::vector<char> buffer(1 << 16);
  for (;;) {
    const ssize_t n = ::read(in.get(), buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return "cannot read " + from + ": " + system_reason() + "; nothing copied";
    if (n == 0) break;
    out.write(buffer.data(), static_cast<size_t>(n));
  }
  // Write errors are not looked at in the loop: ok() is asked here, and commit() runs only if it
  // holds. The read failure above returns without a commit.
  if (!out.ok() || !out.commit()) {
    // Under keep, target_refuses found this name free before the copy began, so a name there now
    // came later.
    if (existing == ExistingFile::keep && name_taken(to)) return to + " appeared meanwhile; nothing copied";
    return "cannot write " + to + ": " + system_reason() + "; nothing copied";
  }
  return {};
}

std::string rename_file(const std::string& from, const std::string& to, ExistingFile existing) {
  if (!name_taken(from)) return "cannot rename " + from + ": " + system_reason();
  // A rename changes the folder it takes the name from as well as the one it puts it in;
  // target_refuses checks the second.
  if (std::string refused = folder_refuses(from); !refused.empty()) return refused;
  if (std::string refused = target_refuses(from, to, existing); !refused.empty()) return refused;
  const bool done = existing == ExistingFile::keep ? rename_keeping(from, to)
                                                   : ::rename(from.c_str(), to.c_str()) == 0;
  if (done) return {};
  if (errno == EEXIST) return to + " already exists";
  if (errno == EXDEV) return to + " is on another file system: copy the file there, then delete it here";
  return "cannot rename " + from + " to " + to + ": " + system_reason();
}

std::string delete_file(const std::string& path) {
  if (std::string refused = folder_refuses(path); !refused.empty()) return refused;
  if (::unlink(path.c_str()) != 0) return "cannot delete " + path + ": " + system_reason();
  return {};
}

}  // namespace tolvek::family
