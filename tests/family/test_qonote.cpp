// QONOTE: the table file made, edited and saved with the line ends it had;
// nothing lost when it cannot be read or written.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "family/qonote/note_buffer.h"
#include "family/qonote/note_editor.h"
#include "family/qonote/note_file.h"
#include "family_run.h"
#include "screen/pc_keys.h"

namespace tolvek {
namespace {

using testing::FamilyRun;

// Runs the table editor on real files with queued keys and compares the bytes left behind, then
// calls NoteBuffer directly for the editing keys. A run without an argument works on QOTABL.HLP,
// otherwise on the file named. F2 saves; Esc leaves at once when nothing is unsaved and otherwise
// asks, with S to save, D to drop the changes and C to go on.
TEST(Qonote, AMissingTableFileIsMadeAtTheFirstSave) {
  FamilyRun r;
  r.type("Cent 0.01").keys("Enter").type("Dime 0.10").keys("F2 Esc");
  EXPECT_EQ(r.run(family::QONOTE).status, 0);
  EXPECT_EQ(r.files.read_file("QOTABL.HLP"), "Cent 0.01\r\nDime 0.10\r\n");
}

TEST(Qonote, NothingIsMadeWhenLeftUnsaved) {
  FamilyRun r;
  r.type("x").keys("Esc D");
  EXPECT_EQ(r.run(family::QONOTE, {"T.HLP"}).status, 0);
  EXPECT_FALSE(r.files.exists("T.HLP"));
}

struct LineEndCase {
  const char* before;
  const char* after;  // End, then " ok" typed on the first line
};

class LineEnds : public ::testing::TestWithParam<LineEndCase> {};

TEST_P(LineEnds, AreKeptAsTheFileHadThem) {
  FamilyRun r;
  r.files.write_file("T.HLP", GetParam().before);
  r.keys("End").type(" ok").keys("F2 Esc");
  EXPECT_EQ(r.run(family::QONOTE, {"T.HLP"}).status, 0);
  EXPECT_EQ(r.files.read_file("T.HLP"), GetParam().after);
}

// Line ends follow the file, and a last line without one stays without. An empty file has none to
// follow and gets CR LF, as a new file does.
INSTANTIATE_TEST_SUITE_P(Files, LineEnds,
                         ::testing::Values(LineEndCase{"a\r\nb\r\n", "a ok\r\nb\r\n"},
                                           LineEndCase{"a\nb\n", "a ok\nb\n"},
                                           LineEndCase{"a\nb", "a ok\nb"},
                                           LineEndCase{"", " ok\r\n"},
                                           LineEndCase{"a\n\n\nb\n", "a ok\n\n\nb\n"}));

TEST(Qonote, TheLeaveQuestionSavesOrGoesOn) {
  FamilyRun r;
  r.files.write_file("T.HLP", "old\n");
  // C returns to the text with the typed n still unsaved, so the second Esc has to ask again.
  r.type("n").keys("Esc C Esc S");  // Continue, then Save
  EXPECT_EQ(r.run(family::QONOTE, {"T.HLP"}).status, 0);
  EXPECT_EQ(r.files.read_file("T.HLP"), "nld\n");  // overwrite is the start mode
}

TEST(QonoteAsUser, AReadOnlyFolderOrFileKeepsEverythingAsItWas) {
  FamilyRun r;
  ASSERT_EQ(::mkdir(r.files.path("ro").c_str(), 0755), 0);
  r.files.write_file("ro/OLD.HLP", "old\r\n");
  // Without write permission no file can be made in the folder. The superuser is not held back by
  // this, so the test needs an ordinary user.
  ASSERT_EQ(::chmod(r.files.path("ro").c_str(), 0555), 0);
  for (const char* name : {"ro/NEW.HLP", "ro/OLD.HLP"}) {
    FamilyRun run;
    run.type("typed").keys("F2 Esc D");
    // The full path leads into the outer run's folder, as the inner run has files of its own.
    EXPECT_EQ(run.run(family::QONOTE, {r.files.path(name)}).status, 0);
  }
  EXPECT_FALSE(r.files.exists("ro/NEW.HLP"));
  EXPECT_EQ(r.files.read_file("ro/OLD.HLP"), "old\r\n");
  // The editor runs show only that nothing changed; this call checks the reason given.
  EXPECT_NE(family::write_note_file(r.files.path("ro/NEW.HLP"), family::NoteFile{}).find("read-only"),
            std::string::npos);
  // Write permission is given back because entries cannot be removed from a read-only folder.
  ASSERT_EQ(::chmod(r.files.path("ro").c_str(), 0755), 0);
}

TEST(QonoteAsUser, AFileThatCannotBeReadIsAFailureNotAnEmptyFile) {
  FamilyRun r;
  // A folder in the file's place cannot be read as a file by any user, whatever the permissions.
  ASSERT_EQ(::mkdir(r.files.path("T.HLP").c_str(), 0755), 0);
  // No keys are queued, so the failure has to come before the editor waits for one.
  const family::Outcome outcome = r.run(family::QONOTE, {"T.HLP"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.reason.find("T.HLP"), std::string::npos);
}

TEST(Qonote, WrongArgumentsAreRefused) {
  // An empty answer means accepted: two names are refused, a single empty one passes.
  EXPECT_NE(family::QONOTE.check_arguments({"a", "b"}), "");
  EXPECT_EQ(family::QONOTE.check_arguments({""}), "");
}

struct EditCase {
  const char* what;
  void (*edit)(family::NoteBuffer&);
  std::vector<std::string> lines;
  // The cursor after the edit, counting from 0.
  int row, column;
};

// Each edit starts from "abc" and "de" with the cursor at the top left. Joining leaves the cursor
// at the seam, column 3, the old length of "abc". Deleting the last line moves it up a row and
// keeps column 2, where Ctrl-End had put it. Find starts in the second row, passes the end and
// meets "bc" in the first at column 1.
const EditCase EDITS[] = {
    {"Enter splits the line", [](family::NoteBuffer& b) { b.move(SCAN_RIGHT, 20); b.split_line(); },
     {"a", "bc", "de"}, 1, 0},
    {"Backspace at a line's start joins it to the one before",
     [](family::NoteBuffer& b) { b.move(SCAN_DOWN, 20); b.backspace(); }, {"abcde"}, 0, 3},
    {"Del at a line's end joins the next", [](family::NoteBuffer& b) { b.move(SCAN_END, 20); b.delete_char(); },
     {"abcde"}, 0, 3},
    {"a line inserted goes before the current one", [](family::NoteBuffer& b) { b.move(SCAN_DOWN, 20); b.insert_line(); },
     {"abc", "", "de"}, 1, 0},
    {"the last line deleted", [](family::NoteBuffer& b) { b.move(SCAN_CTRL_END, 20); b.delete_line(); }, {"abc"}, 0, 2},
    {"overwrite replaces, insert pushes on",
     [](family::NoteBuffer& b) { b.type('X', false); b.type('Y', true); }, {"XYbc", "de"}, 0, 2},
    {"a tab is blanks to the next stop", [](family::NoteBuffer& b) { b.tab(true); }, {"        abc", "de"}, 0, 8},
    {"Find ignores case and goes round", [](family::NoteBuffer& b) { b.move(SCAN_DOWN, 20); EXPECT_TRUE(b.find("BC")); },
     {"abc", "de"}, 0, 1},
    {"Find of a missing text stays", [](family::NoteBuffer& b) { EXPECT_FALSE(b.find("zz")); }, {"abc", "de"}, 0, 0},
};

TEST(QonoteBuffer, EditingKeys) {
  for (const EditCase& c : EDITS) {
    SCOPED_TRACE(c.what);
    // A new buffer for each case, so no edit builds on the one before.
    family::NoteBuffer b({"abc", "de"});
    c.edit(b);
    EXPECT_EQ(b.lines(), c.lines);
    EXPECT_EQ(b.row(), c.row);
    EXPECT_EQ(b.column(), c.column);
  }
}

}  // namespace
}  // namespace tolvek
