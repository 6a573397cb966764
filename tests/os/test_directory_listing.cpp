// A listing gives every name of its folder once, over as many blocks as the
// names take, and nothing for a folder that does not open.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "os/directory_listing.h"
#include "support/working_directory.h"

namespace tolvek::testing {
namespace {

TEST(DirectoryListing, GivesEveryNameOnce) {
  for (const int count : {0, 1, 700}) {
    WorkingDirectory directory;
    std::filesystem::create_directory(directory.path("listed"));
    std::set<std::string> made = {".", ".."};
    for (int i = 0; i < count; ++i) {
      const std::string name = "a-name-long-enough-to-fill-blocks-" + std::to_string(i) + ".TXT";
      directory.write_file("listed/" + name, "");
      made.insert(name);
    }
    DirectoryListing listing(directory.path("listed"));
    std::multiset<std::string> listed;
    while (const char* name = listing.next()) listed.insert(name);
    EXPECT_EQ(listed, std::multiset<std::string>(made.begin(), made.end())) << count << " names";
    EXPECT_EQ(listing.next(), nullptr) << "the end stays the end";
  }
}

TEST(DirectoryListing, IsEmptyForWhatIsNoFolder) {
  WorkingDirectory directory;
  directory.write_file("FILE.TXT", "text");
  for (const char* name : {"MISSING", "FILE.TXT"}) {
    DirectoryListing listing(directory.path(name));
    EXPECT_EQ(listing.next(), nullptr) << name;
  }
}

}  // namespace
}  // namespace tolvek::testing
