// Links in shared folders: which may be followed, and what each writer does
// with a link that someone else planted or that the user made.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "os/atomic_file.h"
#include "os/file_write.h"
#include "os/followed_link.h"
#include "support/planted_link.h"
#include "support/working_directory.h"

namespace tolvek::testing {
namespace {

// Checks first the question whether a link may be followed, then what three ways of writing do
// when the name they are given is a link. Each test builds its own folders with a victim file
// outside the shared one, so a write that went through the link shows in the victim's text. Tests
// that need a link owned by another user are skipped unless run as root.
struct LinkCase {
  const char* name;
  mode_t folder_mode;
  bool folder_is_others;
  bool link_is_others;
  bool followed;
};

void PrintTo(const LinkCase& c, std::ostream* out) { *out << c.name; }

// A link is refused only when the folder is both sticky and writable by others, and the link
// belongs neither to the user nor to the folder's owner. Each followed case breaks one part of
// that: 01775, for example, has the sticky bit but no write bit for others.
const LinkCase LINK_CASES[] = {
    {"OthersLinkInStickyFolder", 01777, false, true, false},
    {"OwnLinkInStickyFolder", 01777, false, false, true},
    {"FolderOwnersLinkInStickyFolder", 01777, true, true, true},
    {"OthersLinkInFolderWithoutStickyBit", 0777, false, true, true},
    {"OthersLinkInStickyFolderOthersCannotWrite", 01775, false, true, true},
};

class MayFollowLinkAsUser : public ::testing::TestWithParam<LinkCase> {};

TEST_P(MayFollowLinkAsUser, AsTheKernelRuleDecides) {
  const LinkCase& c = GetParam();
  if ((c.folder_is_others || c.link_is_others) && !can_give_files_away()) {
    GTEST_SKIP() << "only root can give a link to another user";
  }
  WorkingDirectory directory;
  directory.write_file("victim.txt", "mine");
  const std::string folder = directory.path("shared");
  ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
  if (c.folder_is_others) {
    ASSERT_EQ(::chown(folder.c_str(), OTHER_USER, OTHER_USER), 0);
  }
  // mkdir's mode is cut by the umask, so the exact bits, the sticky one included, are set by chmod
  // afterwards.
  ASSERT_EQ(::chmod(folder.c_str(), c.folder_mode), 0);
  ASSERT_TRUE(plant_link(directory.path("victim.txt"), folder + "/LINK", c.link_is_others ? OTHER_USER : ::geteuid()));
  EXPECT_EQ(may_follow_link(folder + "/LINK"), c.followed);
}

INSTANTIATE_TEST_SUITE_P(Links, MayFollowLinkAsUser, ::testing::ValuesIn(LINK_CASES),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(MayFollowLink, AnythingButALinkIsNoQuestion) {
  WorkingDirectory directory;
  ASSERT_TRUE(make_shared_folder(directory.path("shared")));
  // Both a plain file and a missing name give true: the answer concerns links only and does not
  // say that the file exists.
  directory.write_file("shared/FILE", "x");
  EXPECT_TRUE(may_follow_link(directory.path("shared/FILE")));
  EXPECT_TRUE(may_follow_link(directory.path("shared/MISSING")));
}

// Each way a file is written, as the programs use them.
struct Writer {
  const char* name;
  std::function<bool(const std::string& path)> write;
  // True for writers that go through the user's own link to its target; false for one that puts a
  // new file in the link's place.
  bool follows_own_link;
  std::string written;  // what an empty file holds afterwards
};

void PrintTo(const Writer& w, std::ostream* out) { *out << w.name; }

// Append's result is the victim's "mine" with "new" after it, while the other two leave just
// "new". Scratch differs from Replace by passing false to AtomicFileWriter.
const Writer WRITERS[] = {
    {"Replace", [](const std::string& path) { return replace_file(path, "new", 3); }, true, "new"},
    {"Append", [](const std::string& path) { return append_to_file(path.c_str(), "new", 3); }, true, "minenew"},
    {"Scratch",
     [](const std::string& path) {
       AtomicFileWriter file(path, false);
       file.write("new");
       return file.commit();
     },
     false, "new"},
};

class PlantedLinkAsUser : public ::testing::TestWithParam<Writer> {
 protected:
  // Must stay declared before link, whose initialiser calls directory.path(): members are
  // initialised in the order of their declaration.
  WorkingDirectory directory;
  std::string link = directory.path("shared/FILE");
};

TEST_P(PlantedLinkAsUser, IsNeverWrittenThrough) {
  if (!can_give_files_away()) GTEST_SKIP() << "only root can give a link to another user";
  const Writer& writer = GetParam();
  directory.write_file("victim.txt", "mine");
  ASSERT_TRUE(make_shared_folder(directory.path("shared")));
  ASSERT_TRUE(plant_link(directory.path("victim.txt"), link, OTHER_USER));
  const bool written = writer.write(link);
  // Holds for all three writers, whether they refuse the link or replace it.
  EXPECT_EQ(directory.read_file("victim.txt"), "mine");
  if (writer.follows_own_link) {
    EXPECT_FALSE(written);
    EXPECT_EQ(errno, EACCES);
    EXPECT_TRUE(is_link(link)) << "the link is left alone";
  } else {
    // Root may replace the link itself; anyone else gets a failure.
    EXPECT_TRUE(written);
    EXPECT_FALSE(is_link(link));
    EXPECT_EQ(directory.read_file("shared/FILE"), "new");
  }
}

// The link is made by the user running the test, so this one needs no root and runs for everybody.
TEST_P(PlantedLinkAsUser, OwnLinkIsFollowedUnlessScratch) {
  const Writer& writer = GetParam();
  directory.write_file("victim.txt", "mine");
  ASSERT_TRUE(make_shared_folder(directory.path("shared")));
  ASSERT_EQ(::symlink(directory.path("victim.txt").c_str(), link.c_str()), 0);
  ASSERT_TRUE(writer.write(link));
  if (writer.follows_own_link) {
    EXPECT_TRUE(is_link(link));
    EXPECT_EQ(directory.read_file("victim.txt"), writer.written);
  } else {
    EXPECT_FALSE(is_link(link)) << "a scratch file is made anew";
    EXPECT_EQ(directory.read_file("victim.txt"), "mine");
    EXPECT_EQ(directory.read_file("shared/FILE"), writer.written);
  }
}

// A chain of links is judged link by link: the user's own link in one
// shared folder may lead to someone else's in another.
TEST_P(PlantedLinkAsUser, BehindOwnLinkIsStillRefused) {
  if (!can_give_files_away()) GTEST_SKIP() << "only root can give a link to another user";
  const Writer& writer = GetParam();
  directory.write_file("victim.txt", "mine");
  ASSERT_TRUE(make_shared_folder(directory.path("shared")));
  ASSERT_TRUE(make_shared_folder(directory.path("other")));
  ASSERT_TRUE(plant_link(directory.path("victim.txt"), directory.path("other/THEIRS"), OTHER_USER));
  // The path is resolved from shared/, so it leads to THEIRS in the folder beside it. This first
  // link is the user's own and would pass alone; the refusal has to come from the second.
  ASSERT_EQ(::symlink("../other/THEIRS", link.c_str()), 0);
  // The two must be opposites: a writer that follows links has to fail here (false against true),
  // and the scratch writer has to succeed (true against false), since it replaces the first link
  // without following it.
  EXPECT_NE(writer.write(link), writer.follows_own_link);
  EXPECT_EQ(directory.read_file("victim.txt"), "mine");
}

// Where the user may not replace another's link (anyone but root, in a
// folder with the sticky bit), the scratch file fails instead.
TEST(PlantedLinkAsUser, ScratchFileFailsWhereTheLinkCannotBeReplaced) {
  if (!can_give_files_away()) GTEST_SKIP() << "only root can plant a link for another user to meet";
  WorkingDirectory directory;
  // The child runs as another user and needs search permission on the directory to reach anything
  // inside it.
  ASSERT_EQ(::chmod(directory.dir().c_str(), 0755), 0);
  // A file that the user could replace, were the link followed.
  ASSERT_EQ(::mkdir(directory.path("open").c_str(), 0755), 0);
  ASSERT_EQ(::chmod(directory.path("open").c_str(), 0777), 0);
  directory.write_file("open/victim.txt", "mine");
  ASSERT_TRUE(make_shared_folder(directory.path("shared")));
  const std::string link = directory.path("shared/DIDUVI.TMP");
  // Made by root, so to the child it is someone else's link.
  ASSERT_EQ(::symlink(directory.path("open/victim.txt").c_str(), link.c_str()), 0);
  // Only the child gives up root, which it could not take back; the parent keeps it for the checks
  // that follow.
  const pid_t child = ::fork();
  if (child == 0) {
    // The group has to change first, because after setuid the process may no longer change it.
    // Status 2 marks a failed set-up, apart from 0 for the expected failed commit and 1 for a
    // commit that went through.
    if (::setgid(OTHER_USER) != 0 || ::setuid(OTHER_USER) != 0) ::_exit(2);
    AtomicFileWriter file(link, false);
    file.write("new");
    ::_exit(file.commit() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // WEXITSTATUS means something only for a child that exited by itself, so one killed by a signal
  // has to be ruled out first.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the commit failed";
  EXPECT_TRUE(is_link(link));
  EXPECT_EQ(directory.read_file("open/victim.txt"), "mine");
  // The one entry is the link. The child ended by _exit, which runs no destructors, so a temporary
  // file must have been removed by the time commit() returned.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory.path("shared")), {}), 1)
      << "no temporary file is left";
}

INSTANTIATE_TEST_SUITE_P(Writers, PlantedLinkAsUser, ::testing::ValuesIn(WRITERS),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace tolvek::testing
