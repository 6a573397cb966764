#include "support/fuzz_root.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/landlock.h>
#include <linux/magic.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace tolvek::fuzzing {

namespace {

std::string base_dir;
// Under the base: the inputs' root, the only folder the process may write
// to.
std::string root_dir;
// Open for the whole run: the root, emptied through it after each input,
// and the directory the process started in, current between inputs (where
// libFuzzer's relative paths lead).
int root_fd = -1;
int start_fd = -1;

[[noreturn]] void refuse(const char* what) {
  std::perror(what);
  std::fprintf(stderr, "fuzz: cannot confine writes to a temporary directory; not running\n");
  std::abort();
}

// An input that cannot get its files would be run on something else.
[[noreturn]] void fixture_failed(std::string_view name) {
  std::fprintf(stderr, "fuzz: cannot write %.*s into the fuzz root: %s\n", static_cast<int>(name.size()),
               name.data(), std::strerror(errno));
  std::abort();
}

void allow_writes_under(int ruleset, const std::string& path, uint64_t rights) {
  const int fd = ::open(path.c_str(), O_PATH | O_CLOEXEC);
  if (fd < 0) refuse(path.c_str());
  landlock_path_beneath_attr rule{};
  rule.allowed_access = rights;
  rule.parent_fd = fd;
  if (::syscall(SYS_landlock_add_rule, ruleset, LANDLOCK_RULE_PATH_BENEATH, &rule, 0) != 0) {
    refuse(path.c_str());
  }
  ::close(fd);
}

// Removes a file, or a folder whatever the program left in it, rights it
// took away included (given back only when they are missed: most inputs
// take none).
void remove_tree(const std::string& dir) {
  std::error_code failed;
  std::filesystem::remove_all(dir, failed);
  if (!failed) return;
  std::error_code ignored;
  std::filesystem::permissions(dir, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                               ignored);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(
           dir, std::filesystem::directory_options::skip_permission_denied, ignored)) {
    std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
  }
  std::filesystem::remove_all(dir, ignored);
}

[[noreturn]] void not_emptied(std::string_view name) {
  std::fprintf(stderr, "fuzz: cannot remove %.*s from the fuzz root: %s\n", static_cast<int>(name.size()),
               name.data(), std::strerror(errno));
  std::abort();
}

// Removes whatever an input left in the root; an entry that stayed would be
// part of the next input. A folder, or a file that will not go at once,
// goes as remove_tree takes it.
void empty_root() {
  if (::lseek(root_fd, 0, SEEK_SET) != 0) not_emptied(".");
  alignas(dirent64) char entries[4096];
  for (;;) {
    const ssize_t got = ::getdents64(root_fd, entries, sizeof entries);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) not_emptied(".");
    if (got == 0) return;
    for (ssize_t at = 0; at < got;) {
      const auto* entry = reinterpret_cast<const dirent64*>(entries + at);
      at += entry->d_reclen;
      const std::string_view name = entry->d_name;
      if (name == "." || name == ".." || ::unlinkat(root_fd, entry->d_name, 0) == 0) continue;
      remove_tree(root_dir + "/" + std::string(name));
      struct stat left {};
      if (::fstatat(root_fd, entry->d_name, &left, AT_SYMLINK_NOFOLLOW) == 0) not_emptied(name);
    }
  }
}

bool on_tmpfs(const std::filesystem::path& folder) {
  struct statfs about {};
  return ::statfs(folder.c_str(), &about) == 0 && about.f_type == TMPFS_MAGIC &&
         ::access(folder.c_str(), W_OK | X_OK) == 0;
}

// Each input's files stay in memory: a disk would make every save of the
// program wait for its syncs.
std::filesystem::path folder_for_base() {
  const std::filesystem::path temporary = std::filesystem::temp_directory_path();
  for (const std::filesystem::path& folder : {temporary, std::filesystem::path("/dev/shm")}) {
    if (on_tmpfs(folder)) return folder;
  }
  return temporary;
}

// The confined process may not remove the base itself, as that is a write
// to the folder that holds it; a helper made before the confinement waits
// for the process to end, however it ends, and removes the base then.
void remove_base_at_end() {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) refuse("pipe2");
  const pid_t helper = ::fork();
  if (helper < 0) refuse("fork");
  if (helper == 0) {
    ::close(ends[1]);
    // A Ctrl-C for the whole group must not take the helper before the
    // process it waits for.
    for (const int ending : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) ::signal(ending, SIG_IGN);
    char byte;
    while (::read(ends[0], &byte, 1) < 0 && errno == EINTR) {
    }
    remove_tree(base_dir);
    ::_exit(0);
  }
  ::close(ends[0]);
  // The write end stays open until the process ends; at an ordinary exit,
  // the process waits for the removal, so that nothing is left once it is
  // gone.
  static int write_end = ends[1];
  static pid_t waited_for = helper;
  std::atexit([] {
    ::close(write_end);
    while (::waitpid(waited_for, nullptr, 0) < 0 && errno == EINTR) {
    }
  });
}

}  // namespace

void confine_writes() {
  const std::string name = "tolvek-fuzz-" + std::to_string(::getpid()) + "-XXXXXX";
  std::string pattern = (folder_for_base() / name).string();
  if (::mkdtemp(pattern.data()) == nullptr) refuse("mkdtemp");
  base_dir = pattern;
  remove_base_at_end();
  root_dir = base_dir + "/root";
  if (::mkdir(root_dir.c_str(), 0700) != 0) refuse(root_dir.c_str());
  root_fd = ::open(root_dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  start_fd = ::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (root_fd < 0 || start_fd < 0) refuse("open");

  const long abi = ::syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION);
  if (abi < 1) refuse("landlock");
  constexpr uint64_t FILE_WRITES = LANDLOCK_ACCESS_FS_WRITE_FILE;
  uint64_t writes = FILE_WRITES | LANDLOCK_ACCESS_FS_REMOVE_DIR | LANDLOCK_ACCESS_FS_REMOVE_FILE |
                    LANDLOCK_ACCESS_FS_MAKE_CHAR | LANDLOCK_ACCESS_FS_MAKE_DIR | LANDLOCK_ACCESS_FS_MAKE_REG |
                    LANDLOCK_ACCESS_FS_MAKE_SOCK | LANDLOCK_ACCESS_FS_MAKE_FIFO |
                    LANDLOCK_ACCESS_FS_MAKE_BLOCK | LANDLOCK_ACCESS_FS_MAKE_SYM;
  // Without it, a rename between two folders is refused even inside the root.
  if (abi >= 2) writes |= LANDLOCK_ACCESS_FS_REFER;

  landlock_ruleset_attr attr{};
  attr.handled_access_fs = writes;
  const int ruleset = static_cast<int>(::syscall(SYS_landlock_create_ruleset, &attr, sizeof attr, 0));
  if (ruleset < 0) refuse("landlock_create_ruleset");
  allow_writes_under(ruleset, root_dir, writes);
  allow_writes_under(ruleset, "/dev/null", FILE_WRITES);
  if (const char* listed = std::getenv("TOLVEK_FUZZ_WRITABLE")) {
    std::stringstream folders(listed);
    for (std::string folder; std::getline(folders, folder, ':');) {
      if (!folder.empty()) allow_writes_under(ruleset, folder, writes);
    }
  }
  if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) refuse("prctl");
  if (::syscall(SYS_landlock_restrict_self, ruleset, 0) != 0) refuse("landlock_restrict_self");
  ::close(ruleset);
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  confine_writes();
  return 0;
}

// The root is made once: a folder made and removed for every input cost
// the whole-program targets a tenth of their time.
// An empty PATH names no folder, so a search finds nothing of the machine's
// own: an empty folder named there instead cost every search one more look
// that fails, and on a tmpfs a failed look is not remembered. The same PATH
// for every input matters: the C library keeps every value it was given.
FuzzRoot::FuzzRoot() {
  if (::fchdir(root_fd) != 0) refuse("fchdir");
  ::setenv("PATH", "", 1);
}

FuzzRoot::~FuzzRoot() {
  if (::fchdir(start_fd) != 0) refuse("fchdir");
  empty_root();
}

std::string FuzzRoot::path(std::string_view name) const { return root_dir + "/" + std::string(name); }

// Straight through the system, by the root's descriptor: a stream's
// buffer, taken and freed for every file of every input, costs more than
// the writes.
void FuzzRoot::write_file(std::string_view name, std::string_view bytes) const {
  const int fd = ::openat(root_fd, std::string(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) fixture_failed(name);
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fixture_failed(name);
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  ::close(fd);
}

std::string FuzzRoot::read_file(std::string_view name) const {
  std::string bytes;
  const int fd = ::openat(root_fd, std::string(name).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return bytes;
  char block[4096];
  for (;;) {
    const ssize_t n = ::read(fd, block, sizeof block);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    bytes.append(block, static_cast<size_t>(n));
  }
  ::close(fd);
  return bytes;
}

}  // namespace tolvek::fuzzing
