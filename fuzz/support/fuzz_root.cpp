#include "support/fuzz_root.h"

#include <fcntl.h>
#include <linux/landlock.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace tolvek::fuzzing {

namespace {

std::string base_dir;

[[noreturn]] void refuse(const char* what) {
  std::perror(what);
  std::fprintf(stderr, "fuzz: cannot confine writes to a temporary directory; not running\n");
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

}  // namespace

void confine_writes() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tolvek-fuzz-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) refuse("mkdtemp");
  base_dir = pattern;
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(base_dir, ignored);
  });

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
  allow_writes_under(ruleset, base_dir, writes);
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

FuzzRoot::FuzzRoot() {
  std::string pattern = base_dir + "/run-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) refuse("mkdtemp");
  dir_ = pattern;
  old_dir_ = std::filesystem::current_path().string();
  std::filesystem::create_directory(path("empty-path"));
  std::filesystem::current_path(dir_);
  ::setenv("PATH", path("empty-path").c_str(), 1);
}

FuzzRoot::~FuzzRoot() {
  std::error_code ignored;
  std::filesystem::current_path(old_dir_, ignored);
  // The program may have taken rights away; the root goes whatever it holds.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(
           dir_, std::filesystem::directory_options::skip_permission_denied, ignored)) {
    std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
  }
  std::filesystem::remove_all(dir_, ignored);
}

void FuzzRoot::write_file(std::string_view name, std::string_view bytes) const {
  std::ofstream out(path(name), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string FuzzRoot::read_file(std::string_view name) const {
  std::ifstream in(path(name), std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace tolvek::fuzzing
