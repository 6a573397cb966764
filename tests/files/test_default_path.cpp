// The default path: the default directory followed by the start of the filter.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "files/default_path.h"
#include "files/files_fixture.h"
#include "os/directory.h"
#include "os/module_profile.h"
#include "screen/screen_settings.h"
#include "shell/session.h"

namespace tolvek {
namespace {

using DefaultPath = testing::FilesTest;

// Builds the default path from the profile's directory and filter and checks both the string and
// what is drawn on row 24. An empty stored directory makes make_default_path take the current one
// and store it with a closing separator if it fits. The second argument asks for quiet, which
// leaves the screen alone.
TEST_F(DefaultPath, ANewProfileTakesTheCurrentDirectory) {
  std::string path;
  make_default_path(path, true);
  EXPECT_EQ(module_profile().default_directory(), s.dir() + "/");
  EXPECT_EQ(path, s.dir() + "/*.*");
  EXPECT_EQ(start_directory(), s.dir());
}

TEST_F(DefaultPath, TheRootIsADirectoryOfItsOwn) {
  std::filesystem::current_path("/");
  module_profile().set_default_directory("/");
  std::string path;
  make_default_path(path, true);
  EXPECT_EQ(path, "/*.*");
  // Emptying the stored directory sends the next call to the current one, which is the root here;
  // neither way may double the separator.
  module_profile().set_default_directory("");
  make_default_path(path, true);
  EXPECT_EQ(path, "/*.*");
}

TEST_F(DefaultPath, UsesTheFirstTwelveCharactersOfTheFilter) {
  module_profile().set_default_directory("/data/coins/");
  // Of these 15 characters the path keeps 12, which drops "XYZ".
  module_profile().set_file_filter("ABCDEFGH.TXTXYZ");
  std::string path;
  make_default_path(path, true);
  EXPECT_EQ(path, "/data/coins/ABCDEFGH.TXT");
}

TEST_F(DefaultPath, QuietLeavesRow24AloneOtherwiseItShowsThePath) {
  module_profile().set_default_directory("/data/");
  std::string path;
  make_default_path(path, true);
  EXPECT_EQ(text_at(24, 0, 20), std::string(20, ' '));
  make_default_path(path, false);
  EXPECT_EQ(text_at(24, 2, 18), "Default: /data/*.*");
  EXPECT_EQ(cell(24, 11).attr, entry_attribute(ENTRY_DATA));
  // The path starts in column 11 and has 9 characters, so column 20 is the first one after it and
  // shows the fill character.
  EXPECT_EQ(cell(24, 20).ch, screen_settings().character(ENTRY_HELP));
}

TEST_F(DefaultPath, ACurrentDirectoryTooLongForItsFieldIsUsedWithoutBeingStored) {
  std::string deep = s.dir();
  while (deep.size() < 80) deep += "/nested-directory";
  std::filesystem::create_directories(deep);
  std::filesystem::current_path(deep);
  std::string path;
  make_default_path(path, true);
  EXPECT_EQ(path, deep + "/*.*");
  // The path is still usable, but the profile keeps its empty directory rather than a cut one.
  EXPECT_EQ(module_profile().default_directory(), "");
}

}  // namespace
}  // namespace tolvek
