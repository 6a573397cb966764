// Making a directory current and leaving its name ready for a file name.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "files/change_directory.h"
#include "os/control_codes.h"
#include "os/directory.h"
#include "support/scenario.h"

namespace tolvek {
namespace {

using testing::Scenario;

// Calls change_directory with names that exist, are relative or are missing, and checks the three
// things it affects together: the result, the text passed in and the current directory. On success
// the text becomes the absolute path with one closing separator; on failure the text and the
// current directory stay as they were. The relative cases rely on the scenario's own directory
// being current at the start.
class ChangeDirectory : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directory(s.path("COINS")); }
  Scenario s;
};

TEST_F(ChangeDirectory, EndsWithOneSeparatorWhetherOrNotOneWasTyped) {
  for (const std::string& typed : {s.path("COINS"), s.path("COINS") + "/"}) {
    std::string text = typed;
    EXPECT_TRUE(change_directory(text));
    EXPECT_EQ(text, s.path("COINS") + "/") << typed;
    EXPECT_EQ(current_directory(), s.path("COINS"));
  }
}

TEST_F(ChangeDirectory, TheRootStaysAsItIs) {
  std::string text = "/";
  EXPECT_TRUE(change_directory(text));
  EXPECT_EQ(text, "/");
  EXPECT_EQ(current_directory(), "/");
}

TEST_F(ChangeDirectory, ARelativeNameBecomesTheAbsoluteOne) {
  std::string text = "COINS";
  EXPECT_TRUE(change_directory(text));
  EXPECT_EQ(text, s.path("COINS") + "/");
  // ".." counts from COINS, which the call before made current, so the order of the two calls
  // matters.
  text = "..";
  EXPECT_TRUE(change_directory(text));
  EXPECT_EQ(text, s.dir() + "/");
}

TEST_F(ChangeDirectory, AMissingDirectoryOrAFileIsNotFound) {
  s.write_file("COINS.TXT", "x");
  // Empty text fails like a missing name. As no round succeeds, the current directory is the same
  // for each.
  for (const std::string& typed : {s.path("MISSING"), s.path("COINS.TXT"), std::string()}) {
    std::string text = typed;
    EXPECT_FALSE(change_directory(text)) << typed;
    EXPECT_EQ(text, typed);
    EXPECT_EQ(current_directory(), s.dir());
  }
}

}  // namespace
}  // namespace tolvek
