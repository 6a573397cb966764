// Links that another user planted at the names the family's programs write,
// in a folder that everyone may write: the files they lead to stay as they
// were.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <ostream>
#include <string>

#include "family/qomacs/macro_editor.h"
#include "family/qonote/note_editor.h"
#include "family_run.h"
#include "support/planted_link.h"

namespace tolvek {
namespace {

using testing::FamilyRun;

constexpr std::string_view VICTIM = "the user's own file elsewhere\r\n";

struct FamilyName {
  const char* name;
  const family::FamilyProgram* program;
  const char* link;
  const char* keys;  // after typing a change
};

void PrintTo(const FamilyName& f, std::ostream* out) { *out << f.name; }

const FamilyName FAMILY_NAMES[] = {
    {"MacroTexts", &family::QOMACS, "QOMACT.HLP", "F2 Esc D"},
    {"TableFile", &family::QONOTE, "QOTABL.HLP", "F2 Esc D"},
    {"SettingsOnLeaving", &family::QOMACS, "QOVIEW.QOB", "F2 Esc D"},
};

class FamilyPlantedLinkAsUser : public ::testing::TestWithParam<FamilyName> {};

TEST_P(FamilyPlantedLinkAsUser, IsNotFollowedAndItsTargetStaysAsItWas) {
  if (!testing::can_give_files_away()) GTEST_SKIP() << "only root can give a link to another user";
  const FamilyName& f = GetParam();
  FamilyRun r;
  ASSERT_EQ(::mkdir(r.files.path("victim").c_str(), 0755), 0);
  r.files.write_file("victim/file", VICTIM);
  ASSERT_EQ(::chmod(r.files.dir().c_str(), 01777), 0);
  ASSERT_TRUE(testing::plant_link(r.files.path("victim/file"), r.files.path(f.link), testing::OTHER_USER));
  r.type("new").keys(f.keys);
  r.run(*f.program);
  ::chmod(r.files.dir().c_str(), 0755);
  EXPECT_EQ(r.files.read_file("victim/file"), VICTIM);
  EXPECT_TRUE(testing::is_link(r.files.path(f.link)));
}

INSTANTIATE_TEST_SUITE_P(FixedNames, FamilyPlantedLinkAsUser, ::testing::ValuesIn(FAMILY_NAMES),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace tolvek
