// Links that another user planted at the names Tolvek writes, in folders
// that everyone may write: none is written through, and the user is told
// where a save or a snapshot is refused. A link the user made to the
// collection is saved through as before.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "support/collection.h"
#include "support/planted_link.h"
#include "support/scenario.h"

namespace tolvek {
namespace {

namespace fs = std::filesystem;
using testing::Scenario;

const std::string COINS = testing::numbered_collection(2);
constexpr std::string_view VICTIM = "the user's own file elsewhere";

struct PlantedName {
  const char* name;
  const char* link;  // in the start directory or in shelf/, both shared
  std::function<void(Scenario&)> keys;
  bool ends;            // Tolvek has ended afterwards
  const char* message;  // on row 0 afterwards, if anything is said
};

void PrintTo(const PlantedName& p, std::ostream* out) { *out << p.name; }

const PlantedName PLANTED_NAMES[] = {
    {"Snapshot", "QOSNAP.HLP", [](Scenario& s) { s.keys("S-F7"); }, false, "Write error"},
    // The scratch file takes the link's place (root may replace another's
    // link; anyone else meets "Write error"): the sort goes on.
    {"SortScratchFile", "DIDUVI.TMP", [](Scenario& s) { s.keys("Esc U S S 1 P"); }, false, nullptr},
    {"Settings", "QOVIEW.QOB", [](Scenario& s) { s.keys("Esc F6"); }, false, "Write error"},
    {"SettingsAtExit", "QOVIEW.QOB", [](Scenario& s) { s.keys("Esc E E"); }, true, nullptr},
    {"ProfileAtExit", "TOLVEK.QOB", [](Scenario& s) { s.keys("Esc E E"); }, true, nullptr},
    {"Collection", "shelf/COINS.TXT", [](Scenario& s) { s.keys("Esc S"); }, false, "Write error"},
};

class PlantedLinkAtAsUser : public ::testing::TestWithParam<PlantedName> {};

TEST_P(PlantedLinkAtAsUser, IsNotFollowedAndItsTargetStaysAsItWas) {
  if (!testing::can_give_files_away()) GTEST_SKIP() << "only root can give a link to another user";
  const PlantedName& planted = GetParam();
  Scenario s;
  fs::create_directory(s.path("victim"));
  s.write_file("victim/file", VICTIM);
  const bool at_collection = planted.link == std::string("shelf/COINS.TXT");
  ASSERT_TRUE(testing::make_shared_folder(s.path("shelf")));
  if (at_collection) {
    s.write_file("victim/file", COINS);
  } else {
    s.write_file("shelf/COINS.TXT", COINS);
  }
  ASSERT_EQ(::chmod(s.dir().c_str(), 01777), 0);
  ASSERT_TRUE(testing::plant_link(s.path("victim/file"), s.path(planted.link), testing::OTHER_USER));
  s.type("Edited").keys("Down");
  planted.keys(s);
  const int status = s.run({"shelf/COINS.TXT"});
  ::chmod(s.dir().c_str(), 0755);

  EXPECT_EQ(s.read_file("victim/file"), at_collection ? COINS : std::string(VICTIM));
  EXPECT_EQ(status != -1, planted.ends) << status;
  if (planted.message != nullptr) {
    EXPECT_NE(s.row(0).find(planted.message), std::string::npos) << s.row(0);
  }
}

INSTANTIATE_TEST_SUITE_P(FixedNames, PlantedLinkAtAsUser, ::testing::ValuesIn(PLANTED_NAMES),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(OwnLinkAsUser, ToTheCollectionIsSavedThrough) {
  Scenario s;
  fs::create_directory(s.path("sync"));
  s.write_file("sync/coins.txt", COINS);
  ASSERT_TRUE(testing::make_shared_folder(s.path("shelf")));
  ASSERT_EQ(::symlink(s.path("sync/coins.txt").c_str(), s.path("shelf/COINS.TXT").c_str()), 0);
  s.type("Edited").keys("Down Esc S");
  EXPECT_EQ(s.run({"shelf/COINS.TXT"}), -1);

  EXPECT_NE(s.row(0).find("File saved"), std::string::npos) << s.row(0);
  EXPECT_TRUE(testing::is_link(s.path("shelf/COINS.TXT")));
  EXPECT_EQ(s.read_file("sync/coins.txt").substr(0, 6), "Edited");
}

}  // namespace
}  // namespace tolvek
