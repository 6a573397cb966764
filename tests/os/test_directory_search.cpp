// The directory search on a real directory: regular files only, whole names,
// each match once.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "os/directory_search.h"
#include "support/scenario.h"

namespace tolvek {
namespace {

using testing::Scenario;

// Walks a DirectorySearch to its end and collects the names in a multiset, so that a name found
// twice would show as two entries. The tests run patterns over one folder of files, a subfolder
// and links, with and without a directory in the pattern.
std::multiset<std::string> all_found(const std::string& pattern) {
  std::multiset<std::string> names;
  for (DirectorySearch search(pattern); search.found(); search.next()) names.insert(search.name());
  return names;
}

class DirectorySearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name :
         {"COINS.TXT", "stamps.txt", "README", "A.DAT", "a-collection-of-old-coins.txt"}) {
      s.write_file(name, "x");
    }
    // The folder and the link to it end in .TXT but must not be found; the link to a regular file
    // must be.
    std::filesystem::create_directory(s.path("ARCHIVE.TXT"));
    std::filesystem::create_symlink(s.path("COINS.TXT"), s.path("LINKED.TXT"));
    std::filesystem::create_symlink(s.path("ARCHIVE.TXT"), s.path("DIRLINK.TXT"));
  }
  Scenario s;
};

TEST_F(DirectorySearchTest, FindsMatchingRegularFilesByTheirWholeNames) {
  // Letter case does not count: *.TXT also finds stamps.txt.
  EXPECT_EQ(all_found(s.dir() + "/*.TXT"),
            (std::multiset<std::string>{"COINS.TXT", "stamps.txt", "a-collection-of-old-coins.txt",
                                        "LINKED.TXT"}));
  // A pattern ending in a dot finds names without an extension, here README alone.
  EXPECT_EQ(all_found(s.dir() + "/*.").size(), 1u);
  // *.* takes README too, though it has no dot: five files and LINKED.TXT make six.
  EXPECT_EQ(all_found(s.dir() + "/*.*").size(), 6u);
}

TEST_F(DirectorySearchTest, WithoutADirectorySearchesTheCurrentOne) {
  EXPECT_EQ(all_found("*.DAT"), std::multiset<std::string>{"A.DAT"});
}

TEST_F(DirectorySearchTest, FindsNothingInAMissingDirectoryOrWithoutAMatch) {
  EXPECT_FALSE(DirectorySearch(s.dir() + "/missing/*.*").found());
  EXPECT_FALSE(DirectorySearch(s.dir() + "/*.BAK").found());
}

}  // namespace
}  // namespace tolvek
