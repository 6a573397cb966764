// Whether a file that holds commands is the user's own, by owner, group and
// permissions.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <ostream>
#include <string>

#include "os/own_file.h"
#include "support/planted_link.h"
#include "support/working_directory.h"

namespace tolvek::testing {
namespace {

struct OwnCase {
  const char* name;
  mode_t mode;
  bool others_file;   // owned by another user
  bool others_group;  // in a group that is not the user's
  bool own;
};

void PrintTo(const OwnCase& c, std::ostream* out) { *out << c.name; }

const OwnCase OWN_CASES[] = {
    {"Private", 0600, false, false, true},
    {"ReadableByAll", 0644, false, false, true},
    {"WritableByOwnGroup", 0664, false, false, true},
    {"WritableByAll", 0666, false, false, false},
    {"WritableByOthersOnly", 0602, false, false, false},
    {"WritableByAnotherGroup", 0664, false, true, false},
    {"ReadableByAnotherGroup", 0644, false, true, true},
    {"AnotherUsers", 0644, true, false, false},
    {"AnotherUsersPrivate", 0600, true, true, false},
};

class IsOwnFileAsUser : public ::testing::TestWithParam<OwnCase> {};

TEST_P(IsOwnFileAsUser, ByOwnerGroupAndPermissions) {
  const OwnCase& c = GetParam();
  if ((c.others_file || c.others_group) && !can_give_files_away()) {
    GTEST_SKIP() << "only root can give a file to another user or group";
  }
  WorkingDirectory directory;
  directory.write_file("TOLVEK.QOB", "profile");
  const std::string path = directory.path("TOLVEK.QOB");
  ASSERT_EQ(::chown(path.c_str(), c.others_file ? OTHER_USER : ::geteuid(), c.others_group ? OTHER_USER : ::getegid()),
            0);
  ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
  EXPECT_EQ(is_own_file(path), c.own);
  EXPECT_EQ(is_own_file_or_none(path), c.own);
  // Judged by the file a link leads to, not by the link.
  ASSERT_EQ(::symlink(path.c_str(), directory.path("LINK").c_str()), 0);
  EXPECT_EQ(is_own_file(directory.path("LINK")), c.own);
}

INSTANTIATE_TEST_SUITE_P(NotYours, IsOwnFileAsUser, ::testing::ValuesIn(OWN_CASES),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(IsOwnFile, NoFileIsNoOnesOwn) {
  WorkingDirectory directory;
  EXPECT_FALSE(is_own_file(directory.path("TOLVEK.QOB")));
  // Nor anyone else's: no commands of another come from it.
  EXPECT_TRUE(is_own_file_or_none(directory.path("TOLVEK.QOB")));
  ASSERT_EQ(::symlink(directory.path("GONE").c_str(), directory.path("LINK").c_str()), 0);
  EXPECT_TRUE(is_own_file_or_none(directory.path("LINK")));
}

}  // namespace
}  // namespace tolvek::testing
