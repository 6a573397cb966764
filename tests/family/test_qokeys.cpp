// QOKEYS: the order of its pages and what they read.
#include <gtest/gtest.h>

#include <string>

#include "family/qokeys/key_map_screen.h"
#include "family/qokeys/key_pages.h"
#include "family_run.h"
#include "os/module_profile.h"

namespace tolvek {
namespace {

using testing::FamilyRun;

// Builds the key pages from what read_key_sources finds in a fresh FamilyRun, and also runs the
// program itself with two arguments. The sources are read first and key_pages turns them into an
// ordered list, its flag deciding which map comes first. Files have to be written before the
// sources are read.
TEST(Qokeys, DiOpensTolveksMapFirstAndAnyOtherTheFamilys) {
  FamilyRun r;
  const family::KeySources sources = family::read_key_sources();
  EXPECT_EQ(family::key_pages(sources, true).front().title, "TOLVEK SHIFT-F AND CTRL-F KEYS");
  EXPECT_EQ(family::key_pages(sources, false).front().title, "FAMILY FUNCTION KEYS");
  for (const char* argument : {"DI", "XY"}) {
    FamilyRun run;
    run.keys("Esc");
    EXPECT_EQ(run.run(family::QOKEYS, {argument}).status, 0);
  }
}

TEST(Qokeys, AltFCommandsComeFromTolvekQob) {
  FamilyRun r;
  ModuleProfile profile;
  profile.set_alt_command(2, "ls -l");
  profile.set_alt_description(2, "List the folder");
  const auto& bytes = profile.bytes();
  r.files.write_file("TOLVEK.QOB", std::string(bytes.begin(), bytes.end()));
  const family::KeySources sources = family::read_key_sources();
  ASSERT_TRUE(sources.profile_found);
  // The index counts from 0, so the command set under 2 belongs to Alt-F3.
  EXPECT_EQ(sources.alt_keys[2].key, "Alt-F3");
  EXPECT_NE(sources.alt_keys[2].use.find("List the folder"), std::string::npos);
  EXPECT_NE(sources.alt_keys[2].use.find("ls -l"), std::string::npos);
  // A key without a command shows a dash, not an empty text.
  EXPECT_EQ(sources.alt_keys[3].use, "-");
}

TEST(Qokeys, MissingFilesAreNamedOnTheirPages) {
  FamilyRun r;
  const std::vector<family::KeyPage> pages = family::key_pages(family::read_key_sources(), true);
  // Pages are picked by position, so a changed page order fails here too.
  EXPECT_NE(pages[1].source.find("TOLVEK.QOB (not found)"), std::string::npos);
  EXPECT_NE(pages[3].source.find("QOMACT.HLP (not found)"), std::string::npos);
}

}  // namespace
}  // namespace tolvek
