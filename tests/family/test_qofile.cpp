// QOFILE: copy, rename and delete done whole or not at all, each after its
// question; the viewer's record test.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <ostream>
#include <string>

#include "family/qofile/file_utility.h"
#include "family/qofile/file_viewer.h"
#include "family/qofile/file_work.h"
#include "family_run.h"
#include "records/record_list.h"
#include "screen/video.h"
#include "shown_screen.h"
#include "support/as_user.h"

namespace tolvek {
namespace {

using family::copy_file;
using family::delete_file;
using family::rename_file;
using testing::FamilyRun;

// Tests the functions that copy, rename and delete, then the viewer's loading, then the whole
// program answering scripted keys. The work functions return an empty text when they succeed and a
// reason when they fail. Tests build their files in a FamilyRun's folder and afterwards compare
// names, contents or both, so that a change done by halves is noticed. Where TOLVEK_FILE is set,
// it must be unset again, because the environment is shared by all tests of the process.
constexpr const char* COLLECTION = "Lincoln\r\n1909\r\nS\r\n";

// Takes a folder relative to the test's own, "." being that folder itself. A blank follows each
// name, so the expected strings end with one too.
std::string names_in(const FamilyRun& r, const std::string& folder) {
  std::string names;
  for (const auto& f : family::list_matching_files(r.files.path(folder) + "/", "*.*")) names += f.name + " ";
  return names;
}

// The three kinds of change against a folder without write permission and
// against a file that is not there: a reason naming what failed, and the
// folder exactly as it was.
struct FailureCase {
  const char* what;
  // The folder is passed in because it does not exist yet when the table is built; the lambdas
  // capture nothing, which lets them convert to plain function pointers.
  std::string (*work)(const std::string& folder);
  const char* reason;
};

// The choice of keep or replace makes sure that the refusal has the reason looked for. Copying
// over ro/OLD.TXT uses replace, so the taken name cannot be what stops it. Copying A.TXT onto
// itself also uses replace, and spells the target /./A.TXT, so comparing the two paths as text
// would not reveal that they are one file.
const FailureCase FAILURES[] = {
    {"copy into a read-only folder",
     [](const std::string& d) { return copy_file(d + "/A.TXT", d + "/ro/B.TXT", ExistingFile::keep); }, "read-only"},
    {"copy over a file of a read-only folder",
     [](const std::string& d) { return copy_file(d + "/A.TXT", d + "/ro/OLD.TXT", ExistingFile::replace); },
     "read-only"},
    {"rename out of a read-only folder",
     [](const std::string& d) { return rename_file(d + "/ro/OLD.TXT", d + "/B.TXT", ExistingFile::keep); },
     "read-only"},
    {"rename within a read-only folder",
     [](const std::string& d) { return rename_file(d + "/ro/OLD.TXT", d + "/ro/B.TXT", ExistingFile::keep); },
     "read-only"},
    {"delete in a read-only folder", [](const std::string& d) { return delete_file(d + "/ro/OLD.TXT"); },
     "read-only"},
    {"copy of a missing file",
     [](const std::string& d) { return copy_file(d + "/GONE.TXT", d + "/B.TXT", ExistingFile::keep); },
     "cannot read"},
    {"rename of a missing file",
     [](const std::string& d) { return rename_file(d + "/GONE.TXT", d + "/B.TXT", ExistingFile::keep); },
     "cannot rename"},
    {"delete of a missing file", [](const std::string& d) { return delete_file(d + "/GONE.TXT"); }, "cannot delete"},
    {"copy onto a name taken",
     [](const std::string& d) { return copy_file(d + "/A.TXT", d + "/C.TXT", ExistingFile::keep); },
     "already exists"},
    {"rename onto a name taken",
     [](const std::string& d) { return rename_file(d + "/A.TXT", d + "/C.TXT", ExistingFile::keep); },
     "already exists"},
    {"copy of a file onto itself",
     [](const std::string& d) { return copy_file(d + "/A.TXT", d + "/./A.TXT", ExistingFile::replace); },
     "same file"},
};

TEST(QofileWork, EveryFailureSaysWhatFailedAndChangesNothing) {
  for (const FailureCase& c : FAILURES) {
    SCOPED_TRACE(c.what);
    // A new folder for each case, so that no case starts from what another one left.
    FamilyRun r;
    r.files.write_file("A.TXT", COLLECTION);
    r.files.write_file("C.TXT", "kept\r\n");
    ASSERT_EQ(::mkdir(r.files.path("ro").c_str(), 0755), 0);
    r.files.write_file("ro/OLD.TXT", "old\r\n");
    // Creating, renaming and deleting need write permission on the folder that holds the name, not
    // on the file, so OLD.TXT keeps its own mode. It has to be written before this line.
    ASSERT_EQ(::chmod(r.files.path("ro").c_str(), 0555), 0);
    const std::string reason = c.work(r.files.dir());
    EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
    // The full list of names would also show a target that a failed copy had left behind.
    EXPECT_EQ(names_in(r, "."), "A.TXT C.TXT ");
    EXPECT_EQ(names_in(r, "ro"), "OLD.TXT ");
    EXPECT_EQ(r.files.read_file("A.TXT"), COLLECTION);
    EXPECT_EQ(r.files.read_file("C.TXT"), "kept\r\n");
    EXPECT_EQ(r.files.read_file("ro/OLD.TXT"), "old\r\n");
    // Write permission is given back because the file inside cannot be removed without it.
    ASSERT_EQ(::chmod(r.files.path("ro").c_str(), 0755), 0);
  }
}

TEST(QofileWork, CopyReplacesOnlyWhenToldAndRenameMovesWhole) {
  FamilyRun r;
  r.files.write_file("A.TXT", COLLECTION);
  r.files.write_file("C.TXT", "kept\r\n");
  // C.TXT exists already, so this works only with replace; D.TXT below is a free name, for which
  // keep is enough.
  EXPECT_EQ(copy_file(r.files.path("A.TXT"), r.files.path("C.TXT"), ExistingFile::replace), "");
  EXPECT_EQ(r.files.read_file("C.TXT"), COLLECTION);
  EXPECT_EQ(rename_file(r.files.path("C.TXT"), r.files.path("D.TXT"), ExistingFile::keep), "");
  EXPECT_EQ(names_in(r, "."), "A.TXT D.TXT ");
  EXPECT_EQ(r.files.read_file("D.TXT"), COLLECTION);
}

// A new copy is as private as its original, as cp makes it.
TEST(QofileWork, ANewCopyKeepsThePermissionsOfItsOriginal) {
  FamilyRun r;
  r.files.write_file("A.TXT", COLLECTION);
  for (const mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0644}}) {
    ASSERT_EQ(::chmod(r.files.path("A.TXT").c_str(), mode), 0);
    // The mode is written in decimal, so 0600 gives COPY384.TXT. A name of its own for each mode
    // matters, since keep refuses one that is taken.
    const std::string copy = "COPY" + std::to_string(mode) + ".TXT";
    EXPECT_EQ(copy_file(r.files.path("A.TXT"), r.files.path(copy), ExistingFile::keep), "");
    struct stat made {};
    ASSERT_EQ(::stat(r.files.path(copy).c_str(), &made), 0);
    // umask can be read only by setting it, so it is set to 0 and put back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // & 0777 drops the bits for the file type. The process mask still applies to the copy: with a
    // mask of 022, 0644 stays 0644, while a mask of 077 would turn 0640 into 0600.
    EXPECT_EQ(made.st_mode & 0777, mode & ~mask) << std::oct << mode;
  }
}

TEST(QofileWork, ListsMatchingRegularFilesByName) {
  FamilyRun r;
  // Of these, .hidden.txt fits the pattern but is not listed, and DIR.TXT below fits it but is a
  // folder. The order ignores case, so A.TXT comes before b.txt.
  for (const char* name : {"b.txt", "A.TXT", "NOTES.DOC", ".hidden.txt"}) r.files.write_file(name, "x\n");
  ASSERT_EQ(::mkdir(r.files.path("DIR.TXT").c_str(), 0755), 0);
  std::string names;
  for (const auto& f : family::list_matching_files(r.files.dir() + "/", "*.txt")) names += f.name + " ";
  EXPECT_EQ(names, "A.TXT b.txt ");
}

TEST(QofileViewer, ACollectionIsShownAsRecordsAndOtherTextAsLines) {
  FamilyRun r;
  std::string two_records;
  // 36 lines make two records of 18, while the two lines of README are no whole record.
  for (int i = 0; i < 36; ++i) two_records += "line " + std::to_string(i) + "\r\n";
  r.files.write_file("COINS.TXT", two_records);
  r.files.write_file("README", "one\ttab\r\ntwo\n");
  attach_console(r.console);  // the load shows its please-wait notice
  // Loads into the one record store that the process shares, which is why the test clears it at
  // its end.
  EXPECT_TRUE(family::load_as_records(r.files.path("COINS.TXT")));
  EXPECT_EQ(record_store().records.saved_count(18), 2);
  EXPECT_FALSE(family::load_as_records(r.files.path("README")));
  const family::ViewedText text = family::read_viewed_text(r.files.path("README"));
  // CR LF and a bare line feed both end a line, and the last line end does not add an empty third
  // line.
  ASSERT_EQ(text.lines.size(), 2u);
  // The tab reaches to the next multiple of eight: "one" fills three columns, so five blanks
  // follow.
  EXPECT_EQ(text.lines[0], "one     tab");
  EXPECT_NE(family::read_viewed_text(r.files.path("MISSING")).failed.find("cannot read"), std::string::npos);
  record_store().records.clear();
}

std::string folder(const FamilyRun& r) { return r.files.dir() + "/"; }

TEST(Qofile, CopiesAfterTheQuestionAndDeletesAgain) {
  FamilyRun r;
  r.files.write_file("COINS.TXT", COLLECTION);
  // c asks for the new name, Enter ends it, and y answers the question that follows.
  r.keys("c").type("NEW.TXT").keys("Enter y");
  r.keys("d n");  // NEW.TXT is current and stays
  r.keys("Esc");
  EXPECT_EQ(r.run(family::QOFILE, {folder(r), "*.TXT", "COINS.TXT"}).status, 0);
  EXPECT_EQ(r.files.read_file("NEW.TXT"), COLLECTION);

  FamilyRun again;
  again.files.write_file("COINS.TXT", COLLECTION);
  again.files.write_file("NEW.TXT", COLLECTION);
  // d acts on the file named as third argument, here NEW.TXT, and y confirms it.
  again.keys("d y Esc");
  EXPECT_EQ(again.run(family::QOFILE, {folder(again), "*.TXT", "NEW.TXT"}).status, 0);
  EXPECT_FALSE(again.files.exists("NEW.TXT"));
  EXPECT_TRUE(again.files.exists("COINS.TXT"));
}

TEST(Qofile, NoAnswerAndNoReplaceLeaveTheFilesAlone) {
  FamilyRun r;
  r.files.write_file("COINS.TXT", COLLECTION);
  r.files.write_file("OLD.TXT", "old\r\n");
  r.keys("c").type("NEW.TXT").keys("Enter n");     // the copy declined
  r.keys("c").type("OLD.TXT").keys("Enter n");     // no replacing
  r.keys("r").type("OLD.TXT").keys("Enter Esc");   // no replacing
  // The Esc of the line above answers the question about replacing and counts as no; this further
  // one leaves the program.
  r.keys("Esc");
  EXPECT_EQ(r.run(family::QOFILE, {folder(r), "", "COINS.TXT"}).status, 0);
  EXPECT_FALSE(r.files.exists("NEW.TXT"));
  EXPECT_EQ(r.files.read_file("OLD.TXT"), "old\r\n");
  EXPECT_EQ(r.files.read_file("COINS.TXT"), COLLECTION);
}

TEST(Qofile, AMissingFolderIsNoFailure) {
  FamilyRun r;
  // With nothing listed, Enter, c and d must open nothing. If one of them did, the Esc would close
  // that instead of leaving the program.
  r.keys("Enter c d Esc");
  EXPECT_EQ(r.run(family::QOFILE, {folder(r) + "nowhere/", "*.*", ""}).status, 0);
}

struct EmptyList {
  const char* folder;  // inside the test's directory
  const char* filter;
  const char* says;
};

class WhyNothingIsListed : public ::testing::TestWithParam<EmptyList> {};

// Tolvek shows no reason of a family program that fails, only its own
// "Buffer full", so what keeps the list empty is said on the screen, and the
// program ends well with every file as it was.
TEST_P(WhyNothingIsListed, IsSaidOnTheScreen) {
  FamilyRun r;
  r.files.write_file("A.TXT", COLLECTION);
  ASSERT_EQ(::mkdir(r.files.path("sub").c_str(), 0755), 0);
  r.files.write_file("sub/B.TXT", COLLECTION);
  std::string seen;
  testing::keep_screen(r.console, seen);
  r.keys("Enter c d Esc");
  EXPECT_EQ(r.run(family::QOFILE, {folder(r) + GetParam().folder, GetParam().filter, "B.TXT"}).status, 0);
  EXPECT_NE(seen.find(GetParam().says), std::string::npos) << seen;
  // QOVIEW.QOB was not written by the test: the program saves its settings there when it ends,
  // even with an empty list.
  EXPECT_EQ(names_in(r, "."), "A.TXT QOVIEW.QOB ");
  EXPECT_EQ(names_in(r, "sub"), "B.TXT ");
}

INSTANTIATE_TEST_SUITE_P(
    Folders, WhyNothingIsListed,
    ::testing::Values(EmptyList{"nowhere/", "*.TXT", "No folder "},
                      EmptyList{"", "sub/*.TXT", "The filter sub/*.TXT is a path, not a name pattern"},
                      EmptyList{"", "../*.*", "The filter ../*.* is a path"},
                      EmptyList{"", "*.DOC", "matches *.DOC"}));

TEST(QofileAsUser, AFolderThatCannotBeReadIsNamed) {
  if (testing::runs_as_root()) GTEST_SKIP() << "root reads every folder";
  FamilyRun r;
  ASSERT_EQ(::mkdir(r.files.path("shut").c_str(), 0755), 0);
  // Has to be written before the folder is shut, as nothing can be created in a folder of mode 0.
  r.files.write_file("shut/A.TXT", COLLECTION);
  ASSERT_EQ(::chmod(r.files.path("shut").c_str(), 0), 0);
  std::string seen;
  testing::keep_screen(r.console, seen);
  r.keys("Esc");
  EXPECT_EQ(r.run(family::QOFILE, {folder(r) + "shut", "*.TXT", ""}).status, 0);
  // Opened again before the checks, since A.TXT cannot be read through a shut folder.
  ASSERT_EQ(::chmod(r.files.path("shut").c_str(), 0755), 0);
  EXPECT_NE(seen.find("Cannot read " + folder(r) + "shut/: Permission denied"), std::string::npos) << seen;
  EXPECT_EQ(r.files.read_file("shut/A.TXT"), COLLECTION);
}

// Tolvek names the collection whose records it holds (TOLVEK_FILE): each
// change to that file says so in its question, whatever name reaches the
// file, and No leaves it as it was.
struct OpenCollection {
  const char* what;
  const char* current;   // the file chosen in the list
  const char* command;
  const char* typed;     // the name typed for it, if it asks for one
  const char* question;  // the first question, on row 22
};

void PrintTo(const OpenCollection& c, std::ostream* out) { *out << c.what; }

// The name in the question is that of the file about to change, so copying onto COINS.TXT warns
// about COINS.TXT and not about OTHER.TXT. HARD.TXT is a second name of the same file and must
// bring the same warning. The last two rows get the usual question: copying from the open
// collection only reads it.
const OpenCollection OPEN_COLLECTION[] = {
    {"DeleteIt", "COINS.TXT", "d", "", "COINS.TXT is the collection open in Tolvek. Delete it for good?"},
    {"DeleteItUnderAnotherName", "HARD.TXT", "d", "", "HARD.TXT is the collection open in Tolvek. Delete it for good?"},
    {"RenameIt", "COINS.TXT", "r", "MOVED.TXT", "COINS.TXT is the collection open in Tolvek. Rename it to MOVED.TXT?"},
    {"CopyOverIt", "OTHER.TXT", "c", "COINS.TXT", "COINS.TXT is the collection open in Tolvek. Replace it?"},
    {"RenameOverIt", "OTHER.TXT", "r", "COINS.TXT", "COINS.TXT is the collection open in Tolvek. Replace it?"},
    {"DeleteAnotherFile", "OTHER.TXT", "d", "", "Delete OTHER.TXT for good?"},
    {"CopyOverAnotherFile", "COINS.TXT", "c", "OTHER.TXT", "/OTHER.TXT already exists. Replace it?"},
};

// SetUp queues the keys up to the first question and then the capture, and the test adds its
// answer after that. Keys queued before SetUp is done would answer too early.
class OpenCollectionTest : public ::testing::TestWithParam<OpenCollection> {
 protected:
  void SetUp() override {
    r.files.write_file("COINS.TXT", COLLECTION);
    r.files.write_file("OTHER.TXT", "other\r\n");
    // A hard link has a different name but the same file behind it, so the program can recognise
    // it only by comparing the files themselves.
    ASSERT_EQ(::link(r.files.path("COINS.TXT").c_str(), r.files.path("HARD.TXT").c_str()), 0);
    // As Tolvek names it: the same file, by another spelling of its path.
    ::setenv("TOLVEK_FILE", (folder(r) + "./COINS.TXT").c_str(), 1);
    r.keys(GetParam().command);
    // Deleting asks for no name, so with an empty typed neither text nor Enter is sent; an Enter
    // would reach the question.
    if (*GetParam().typed != '\0') r.type(GetParam().typed).keys("Enter");
    testing::keep_screen(r.console, seen);
  }
  void TearDown() override { ::unsetenv("TOLVEK_FILE"); }

  FamilyRun r;
  std::string seen;
};

TEST_P(OpenCollectionTest, TheQuestionSaysSoAndNoLeavesIt) {
  r.keys("n Esc");
  EXPECT_EQ(r.run(family::QOFILE, {folder(r), "*.TXT", GetParam().current}).status, 0);
  // Steps over 22 line ends to the start of row 22. On an empty capture find returns npos, and
  // npos + 1 wraps to 0, so the check below fails with a message instead of substr throwing.
  size_t row = 0;
  for (int i = 0; i < 22; ++i) row = seen.find('\n', row) + 1;
  // Cuts the row at its line end; where there is none, the length is so large that substr takes
  // the rest.
  const std::string question_row = seen.substr(row, seen.find('\n', row) - row);
  EXPECT_NE(question_row.find(GetParam().question), std::string::npos) << question_row;
  EXPECT_EQ(r.files.read_file("COINS.TXT"), COLLECTION);
  EXPECT_EQ(r.files.read_file("OTHER.TXT"), "other\r\n");
  // The second name must outlive a declined delete, and MOVED.TXT must not appear after a declined
  // rename.
  EXPECT_TRUE(r.files.exists("HARD.TXT"));
  EXPECT_FALSE(r.files.exists("MOVED.TXT"));
}

INSTANTIATE_TEST_SUITE_P(Qofile, OpenCollectionTest, ::testing::ValuesIn(OPEN_COLLECTION),
                         [](const auto& test) { return std::string(test.param.what); });

// Yes to the warning does the work as ever.
TEST(Qofile, YesToTheWarningDeletesTheCollection) {
  FamilyRun r;
  r.files.write_file("COINS.TXT", COLLECTION);
  ::setenv("TOLVEK_FILE", r.files.path("COINS.TXT").c_str(), 1);
  // The same keys as for any other file: the warning changes the wording of the question, not the
  // number of answers it takes.
  r.keys("d y Esc");
  EXPECT_EQ(r.run(family::QOFILE, {folder(r), "*.TXT", "COINS.TXT"}).status, 0);
  ::unsetenv("TOLVEK_FILE");
  EXPECT_FALSE(r.files.exists("COINS.TXT"));
}

TEST(Qofile, WrongArgumentsAreRefused) {
  EXPECT_NE(family::QOFILE.check_arguments({"a", "b", "c", "d"}), "");
  // Empty arguments are accepted, as only their number is too much in the line above.
  EXPECT_EQ(family::QOFILE.check_arguments({"", "", ""}), "");
}

}  // namespace
}  // namespace tolvek
