// Reading the Ctrl-key texts of QOMACT.HLP.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>

#include "dialog/line_editor.h"
#include "programs/ctrl_macros.h"
#include "support/planted_link.h"
#include "support/scenario.h"

namespace tolvek {
namespace {

using testing::Scenario;

class CtrlMacros : public ::testing::Test {
 protected:
  void SetUp() override {
    // Texts that a load doesn't reach keep their old value, so the checks for an empty text below
    // depend on starting without leftovers from an earlier test.
    reset_editor_state();
    ctrl_macros_path().clear();  // found anew in this test's directory
  }
  Scenario s;
};

// Trimming runs from the end of a line and stops at its first character, whatever that is: this is
// why the third text is a lone newline instead of empty.
TEST_F(CtrlMacros, LinesAreTrimmedButKeepTheirFirstCharacter) {
  s.write_file("QOMACT.HLP",
               "Sincerely yours,  \r\n"  // blanks and CR LF go
               " \r\n"                    // a single blank stays
               "\r\n"                     // an empty line keeps its line end
               "tab\t\xE9\xFF\n"          // control and high bytes go
               "last line without end");
  ASSERT_TRUE(load_ctrl_macros());
  EXPECT_EQ(ctrl_macros()[0], "Sincerely yours,");
  EXPECT_EQ(ctrl_macros()[1], " ");
  EXPECT_EQ(ctrl_macros()[2], "\n");
  EXPECT_EQ(ctrl_macros()[3], "tab");
  EXPECT_EQ(ctrl_macros()[4], "last line without end");
  EXPECT_EQ(ctrl_macros()[5], "");
}

TEST_F(CtrlMacros, LongLineContinuesIntoTheNextText) {
  // Of the 100 letters, 71 fill the first text and the other 29 the next, so "second" moves down
  // from text 1 to text 2.
  s.write_file("QOMACT.HLP", std::string(100, 'a') + "\r\nsecond\r\n");
  ASSERT_TRUE(load_ctrl_macros());
  EXPECT_EQ(ctrl_macros()[0], std::string(71, 'a'));
  EXPECT_EQ(ctrl_macros()[1], std::string(29, 'a'));
  EXPECT_EQ(ctrl_macros()[2], "second");
}

TEST_F(CtrlMacros, OnlyNineteenLinesAreReadAndMissingOnesKeepTheirText) {
  std::string file;
  for (int i = 0; i < 25; ++i) file += "line " + std::to_string(i) + "\r\n";
  s.write_file("QOMACT.HLP", file);
  ASSERT_TRUE(load_ctrl_macros());
  EXPECT_EQ(ctrl_macros()[18], "line 18");

  s.write_file("QOMACT.HLP", "new 0\r\nnew 1\r\n");
  ASSERT_TRUE(load_ctrl_macros());
  EXPECT_EQ(ctrl_macros()[1], "new 1");
  EXPECT_EQ(ctrl_macros()[2], "line 2");
}

TEST_F(CtrlMacros, CtrlZEndsTheFileAndNulEndsALine) {
  // The length of 20 is given because the literal contains a NUL, at which the string would
  // otherwise end after "ab". The "cd" behind it is dropped, and the next text starts after the
  // line end.
  s.write_file("QOMACT.HLP", std::string("ab\0cd\r\nkept\r\n\x1Alost\r\n", 20));
  ASSERT_TRUE(load_ctrl_macros());
  EXPECT_EQ(ctrl_macros()[0], "ab");
  EXPECT_EQ(ctrl_macros()[1], "kept");
  EXPECT_EQ(ctrl_macros()[2], "");
}

TEST_F(CtrlMacros, MissingFileIsReportedAndChangesNothing) {
  ctrl_macros()[0] = "old";
  EXPECT_FALSE(load_ctrl_macros());
  EXPECT_EQ(ctrl_macros()[0], "old");
}

TEST_F(CtrlMacros, FileIsFoundAlongPath) {
  std::filesystem::create_directory(s.path("share"));
  s.write_file("share/QOMACT.HLP", "from path\r\n");
  // The file lies only in the subdirectory, so it must come from the search, which has to get past
  // a directory that doesn't exist.
  s.set_env("PATH", "/nonexistent:" + s.path("share"));
  ASSERT_TRUE(load_ctrl_macros());
  EXPECT_EQ(ctrl_macros()[0], "from path");
}

// Texts that someone else may have written are read, but not typed.
struct MacroFileCase {
  const char* name;
  mode_t mode;
  bool others_file;
  // The value expected in ctrl_macros_typed() after the load.
  bool typed;
};

// GoogleTest finds this by argument-dependent lookup and names the case in its messages instead of
// dumping its bytes.
void PrintTo(const MacroFileCase& c, std::ostream* out) { *out << c.name; }

// Write permission for the group is accepted, for everyone it is not; another owner is enough to
// refuse the file even at 0644.
const MacroFileCase MACRO_FILE_CASES[] = {
    {"Own", 0644, false, true},
    {"WritableByOwnGroup", 0664, false, true},
    {"WritableByAll", 0666, false, false},
    {"AnotherUsers", 0644, true, false},
};

class CtrlMacroFileAsUser : public CtrlMacros, public ::testing::WithParamInterface<MacroFileCase> {};

TEST_P(CtrlMacroFileAsUser, IsTypedOnlyWhenTheUsersOwn) {
  const MacroFileCase& c = GetParam();
  if (c.others_file && !testing::can_give_files_away()) GTEST_SKIP() << "only root can give a file away";
  s.write_file("QOMACT.HLP", "Sincerely yours,\r\n");
  // An explicit chmod gives the exact mode whatever the umask took away when the file was created.
  ASSERT_EQ(::chmod(s.path("QOMACT.HLP").c_str(), c.mode), 0);
  if (c.others_file) {
    ASSERT_EQ(::chown(s.path("QOMACT.HLP").c_str(), testing::OTHER_USER, testing::OTHER_USER), 0);
  }
  // Starting from the opposite value proves that the load itself sets the flag, in both
  // directions.
  ctrl_macros_typed() = !c.typed;
  ASSERT_TRUE(load_ctrl_macros());
  EXPECT_EQ(ctrl_macros()[0], "Sincerely yours,") << "shown on the map either way";
  EXPECT_EQ(ctrl_macros_typed(), c.typed);
}

INSTANTIATE_TEST_SUITE_P(NotYours, CtrlMacroFileAsUser, ::testing::ValuesIn(MACRO_FILE_CASES),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace tolvek
