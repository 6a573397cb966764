// The one rule that finds the family's programs from Tolvek's own path.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "os/family_folder.h"

namespace tolvek {
namespace {

struct FolderCase {
  const char* executable;
  const char* folder;
};

class FamilyFolderOf : public ::testing::TestWithParam<FolderCase> {};

TEST_P(FamilyFolderOf, IsLibexecTolvekBesideTheBinFolder) {
  EXPECT_EQ(family_folder_of(GetParam().executable), GetParam().folder);
}

INSTANTIATE_TEST_SUITE_P(Paths, FamilyFolderOf,
                         ::testing::Values(FolderCase{"/usr/bin/tolvek", "/usr/libexec/tolvek"},
                                           FolderCase{"/home/ann/.local/bin/tolvek", "/home/ann/.local/libexec/tolvek"},
                                           FolderCase{"/opt/tolvek", "/libexec/tolvek"},
                                           FolderCase{"/tolvek", "/libexec/tolvek"}));

// The build tree mirrors the install, so the rule finds the built programs.
TEST(FamilyFolder, TheBuiltProgramsAreWhereTheRuleLooksFromTheBuiltTolvek) {
  const std::string folder = family_folder_of(TOLVEK_PROGRAM);
  for (const char* program : {"QOVIEW", "QOMACS", "QOKEYS", "QOGATE"}) {
    EXPECT_EQ(::access((folder + "/" + program).c_str(), X_OK), 0) << folder << "/" << program;
  }
}

}  // namespace
}  // namespace tolvek
