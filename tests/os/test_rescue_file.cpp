// Rescue files are complete or absent, and private when their collection
// is: written under a hidden name, named only when done, never over a file
// that has the name already, with the collection's permission bits.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#include "os/rescue_file.h"
#include "support/working_directory.h"

namespace tolvek {
namespace {

namespace fs = std::filesystem;

// Sets the umask for the length of a test.
class Umask {
 public:
  explicit Umask(mode_t mask) : before_(::umask(mask)) {}
  ~Umask() { ::umask(before_); }
  Umask(const Umask&) = delete;
  Umask& operator=(const Umask&) = delete;

 private:
  mode_t before_;
};

// Writes `text` as a rescue file of the place; its path, or empty.
std::string rescue(const RescuePlace& place, std::string_view text) {
  RescueFile file;
  if (!create_rescue_file(place, file)) return {};
  const bool written = ::write(file.fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::close(file.fd);
  char made[PATH_MAX];
  return written && name_rescue_file(place, file, made) ? std::string(made) : std::string();
}

mode_t permissions_of(const std::string& path) {
  struct stat file {};
  return ::stat(path.c_str(), &file) == 0 ? file.st_mode & 0777 : 0;
}

struct ModeCase {
  const char* name;
  std::optional<mode_t> collection;  // nullopt: no collection file yet
  mode_t umask;
  mode_t rescue;
};

void PrintTo(const ModeCase& c, std::ostream* out) { *out << c.name; }

const ModeCase MODE_CASES[] = {
    {"PrivateStaysPrivate", 0600, 022, 0600},
    {"GroupReadable", 0640, 022, 0640},
    {"OpenToAllLessTheUmask", 0666, 022, 0644},
    {"TheUmaskNarrowsFurther", 0644, 077, 0600},
    {"NoCollectionFileIsPrivate", std::nullopt, 022, 0600},
    {"NoCollectionFileLessTheUmask", std::nullopt, 0277, 0400},
};

class RescueMode : public ::testing::TestWithParam<ModeCase> {};

TEST_P(RescueMode, IsTheCollectionsLessTheUmask) {
  const ModeCase& c = GetParam();
  testing::WorkingDirectory dir;
  if (c.collection) {
    dir.write_file("COINS.TXT", "Coin 1\r\n");
    ASSERT_EQ(::chmod(dir.path("COINS.TXT").c_str(), *c.collection), 0);
  }
  const Umask mask(c.umask);
  RescuePlace place;
  ASSERT_TRUE(prepare_rescue_place(place, dir.path("COINS.TXT"), dir.dir()));
  const std::string made = rescue(place, "Coin 1\r\n");
  ASSERT_FALSE(made.empty());
  EXPECT_EQ(permissions_of(made), c.rescue);
}

INSTANTIATE_TEST_SUITE_P(RescueFile, RescueMode, ::testing::ValuesIn(MODE_CASES),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(RescueFile, IsNotFoundUntilItIsNamed) {
  testing::WorkingDirectory dir;
  dir.write_file("COINS.TXT", "Coin 1\r\n");
  RescuePlace place;
  ASSERT_TRUE(prepare_rescue_place(place, dir.path("COINS.TXT"), dir.dir()));
  RescueFile file;
  ASSERT_TRUE(create_rescue_file(place, file));
  ASSERT_EQ(::write(file.fd, "Coin", 4), 4);  // cut short, as by a crash
  ::close(file.fd);
  EXPECT_EQ(find_rescue_file(dir.path("COINS.TXT"), dir.dir()), "");
  EXPECT_EQ(fs::path(file.hidden).filename().string().front(), '.');

  char made[PATH_MAX];
  ASSERT_TRUE(name_rescue_file(place, file, made));
  EXPECT_EQ(find_rescue_file(dir.path("COINS.TXT"), dir.dir()), made);
  EXPECT_FALSE(fs::exists(file.hidden));
  EXPECT_EQ(dir.read_file(fs::path(made).filename().string()), "Coin");
}

// What a kill during the writing leaves: once nothing has written it for
// ten minutes it is removed when rescues are looked for; a younger one may
// still be growing and stays, and so does every named rescue.
TEST(RescueFile, OneCutShortLongAgoIsRemovedWhenRescuesAreLookedFor) {
  testing::WorkingDirectory dir;
  dir.write_file("COINS.TXT", "Coin 1\r\n");
  RescuePlace place;
  ASSERT_TRUE(prepare_rescue_place(place, dir.path("COINS.TXT"), dir.dir()));
  const auto cut_short = [&](std::time_t age) {
    RescueFile file;
    EXPECT_TRUE(create_rescue_file(place, file));
    ::close(file.fd);
    const timespec times[2] = {{std::time(nullptr) - age, 0}, {std::time(nullptr) - age, 0}};
    EXPECT_EQ(::utimensat(AT_FDCWD, file.hidden, times, 0), 0);
    return std::string(file.hidden);
  };
  const std::string old_one = cut_short(11 * 60);
  const std::string young_one = cut_short(60);
  const std::string named = rescue(place, "named");
  ::utimensat(AT_FDCWD, named.c_str(), std::array<timespec, 2>{{{1, 0}, {1, 0}}}.data(), 0);
  EXPECT_EQ(find_rescue_file(dir.path("COINS.TXT"), dir.dir()), named);
  EXPECT_FALSE(fs::exists(old_one));
  EXPECT_TRUE(fs::exists(young_one));
  EXPECT_TRUE(fs::exists(named));
}

// The newest rescue is the one found, in the collection's folder or in the
// fallback, whichever holds it; a fallback that is the same folder as the
// collection's finds what that holds.
struct NewestCase {
  const char* name;
  const char* folder_rescue;    // in the collection's folder; null for none
  const char* fallback_rescue;  // in the fallback; null for none
  bool same_folder;
  const char* expected;  // "folder/" or "fallback/" and the name
};

void PrintTo(const NewestCase& c, std::ostream* out) { *out << c.name; }

const NewestCase NEWEST_CASES[] = {
    {"NewerInTheFolder", "COINS-rescue-20270101-000000.TXT", "COINS-rescue-20260101-000000.TXT", false,
     "folder/COINS-rescue-20270101-000000.TXT"},
    {"NewerInTheFallback", "COINS-rescue-20260101-000000.TXT", "COINS-rescue-20270101-000000.TXT", false,
     "fallback/COINS-rescue-20270101-000000.TXT"},
    {"OnlyInTheFallback", nullptr, "COINS-rescue-20260101-000000-2.TXT", false,
     "fallback/COINS-rescue-20260101-000000-2.TXT"},
    {"FallbackIsTheFolder", "COINS-rescue-20260101-000000.TXT", nullptr, true,
     "folder/COINS-rescue-20260101-000000.TXT"},
};

class NewestRescue : public ::testing::TestWithParam<NewestCase> {};

TEST_P(NewestRescue, IsFoundWhereverItIs) {
  const NewestCase& c = GetParam();
  testing::WorkingDirectory dir;
  fs::create_directory(dir.path("folder"));
  fs::create_directory(dir.path("fallback"));
  dir.write_file("folder/COINS.TXT", "Coin 1\r\n");
  // Newer, but none of them a rescue of this collection.
  for (const char* other : {"COINS-rescue-2028x.TXT", "STAMPS-rescue-20280101-000000.TXT",
                            "COINS-rescue-20280101-000000.CSV", "COINS-RESCUE-20280101-000000.TXT"}) {
    dir.write_file(std::string("folder/") + other, "not a rescue of it");
  }
  if (c.folder_rescue != nullptr) dir.write_file(std::string("folder/") + c.folder_rescue, "rescued");
  if (c.fallback_rescue != nullptr) dir.write_file(std::string("fallback/") + c.fallback_rescue, "rescued");
  const std::string fallback = dir.path(c.same_folder ? "folder" : "fallback");
  EXPECT_EQ(find_rescue_file(dir.path("folder/COINS.TXT"), fallback), dir.path(c.expected));
}

INSTANTIATE_TEST_SUITE_P(RescueFile, NewestRescue, ::testing::ValuesIn(NEWEST_CASES),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(RescueFile, NamesNeverReplaceAFile) {
  testing::WorkingDirectory dir;
  dir.write_file("COINS.TXT", "Coin 1\r\n");
  RescuePlace place;
  ASSERT_TRUE(prepare_rescue_place(place, dir.path("COINS.TXT"), dir.dir()));
  const std::string first = rescue(place, "first");
  const std::string second = rescue(place, "second");
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  EXPECT_NE(first, second);
  EXPECT_EQ(dir.read_file(fs::path(first).filename().string()), "first");
  EXPECT_EQ(dir.read_file(fs::path(second).filename().string()), "second");
}

TEST(RescueFile, AFolderThatCannotTakeItSendsItToTheFallback) {
  testing::WorkingDirectory dir;
  fs::create_directory(dir.path("fallback"));
  RescuePlace place;
  ASSERT_TRUE(prepare_rescue_place(place, dir.path("gone/COINS.TXT"), dir.path("fallback")));
  const std::string made = rescue(place, "kept");
  ASSERT_FALSE(made.empty());
  EXPECT_EQ(fs::path(made).parent_path(), fs::path(dir.path("fallback")));
  EXPECT_EQ(fs::directory_iterator(dir.path("fallback"))->path(), fs::path(made)) << "nothing hidden left behind";
}

}  // namespace
}  // namespace tolvek
