// A replaced file keeps its permission bits, through the user's own link
// too, which stays a link; a new file gets the usual ones, less the umask.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "os/atomic_file.h"
#include "support/working_directory.h"

namespace tolvek::testing {
namespace {

// Replaces COINS.TXT under a fixed umask and compares the permission bits before and after, for
// plain files, a link and a name not there yet. The bits are read here with stat, which follows
// links, and a file that cannot be read gives 0.
mode_t mode_of(const std::string& path) {
  struct stat file {};
  return ::stat(path.c_str(), &file) == 0 ? file.st_mode & 07777 : 0;
}

struct ModeCase {
  const char* name;
  mode_t before;  // 0: no file yet
  bool through_link;
  mode_t after;
};

void PrintTo(const ModeCase& c, std::ostream* out) { *out << c.name; }

const ModeCase CASES[] = {
    {"PrivateStaysPrivate", 0600, false, 0600},
    {"GroupReadableStays", 0640, false, 0640},
    {"ExecutableStays", 0755, false, 0755},
    {"ThroughALinkTheTargetsStay", 0604, true, 0604},
    {"ANewFileLessTheUmask", 0, false, 0644},
};

class AtomicFileMode : public ::testing::TestWithParam<ModeCase> {};

TEST_P(AtomicFileMode, IsKeptOrUsual) {
  const ModeCase& c = GetParam();
  WorkingDirectory directory;
  // With a umask of 022 a new file's 0666 becomes 0644, whatever umask the run was started with.
  const mode_t mask = ::umask(022);
  const std::string target = directory.path(c.through_link ? "target.txt" : "COINS.TXT");
  if (c.before != 0) {
    directory.write_file(c.through_link ? "target.txt" : "COINS.TXT", "old");
    // chmod is not subject to the umask, so the file starts with exactly the bits of the case.
    ASSERT_EQ(::chmod(target.c_str(), c.before), 0);
  }
  if (c.through_link) {
    // A relative link target is resolved from the link's own folder, so this leads to the
    // target.txt beside it.
    ASSERT_EQ(::symlink("target.txt", directory.path("COINS.TXT").c_str()), 0);
  }

  const bool replaced = replace_file(directory.path("COINS.TXT"), "new", 3);
  ::umask(mask);
  ASSERT_TRUE(replaced);
  EXPECT_EQ(directory.read_file("COINS.TXT"), "new");
  EXPECT_EQ(mode_of(target), c.after);
  struct stat name {};
  // lstat looks at the name itself; stat would follow the link and never report one.
  ASSERT_EQ(::lstat(directory.path("COINS.TXT").c_str(), &name), 0);
  EXPECT_EQ(S_ISLNK(name.st_mode), c.through_link);
}

INSTANTIATE_TEST_SUITE_P(Replace, AtomicFileMode, ::testing::ValuesIn(CASES),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace tolvek::testing
