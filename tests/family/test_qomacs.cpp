// QOMACS: QOMACT.HLP written so that Tolvek's reader gets back what was typed.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "dialog/ctrl_macro_file.h"
#include "family/qomacs/macro_editor.h"
#include "family/qomacs/macro_texts.h"
#include "family_run.h"
#include "shown_screen.h"

namespace tolvek {
namespace {

using testing::FamilyRun;

// Drives the macro editor with keys queued before the run, then compares the file it leaves with
// exact bytes or with what read_ctrl_macros makes of it. A saved file has 19 lines ending in CR
// LF, one per text, and an empty text is written as a single blank. blank_lines supplies the
// untouched tail, so the lines before it and its count must add up to 19.
std::string blank_lines(int n) {
  std::string lines;
  for (int i = 0; i < n; ++i) lines += " \r\n";
  return lines;
}

TEST(Qomacs, MissingFileIsMadeAtSaveWithOneCrLfLinePerLetter) {
  FamilyRun r;
  r.keys("Down").type("Yours truly,").keys("F2 Esc");
  EXPECT_EQ(r.run(family::QOMACS).status, 0);
  EXPECT_EQ(r.files.read_file("QOMACT.HLP"), " \r\nYours truly,\r\n" + blank_lines(17));
}

TEST(Qomacs, QomactHlpVariableNamesTheFileWritten) {
  FamilyRun r;
  ::setenv("QOMACT_HLP", r.files.path("shared.hlp").c_str(), 1);
  r.type("x").keys("F2 Esc");
  // EXPECT goes on after a failure, so the variable is unset in either case; left set, it would
  // redirect the files of later tests in this process.
  EXPECT_EQ(r.run(family::QOMACS).status, 0);
  ::unsetenv("QOMACT_HLP");
  EXPECT_TRUE(r.files.exists("shared.hlp"));
  EXPECT_FALSE(r.files.exists("QOMACT.HLP"));
}

TEST(Qomacs, ATextHoldsAtMostSeventyCharacters) {
  FamilyRun r;
  r.type(std::string(75, 'b')).keys("F2 Esc");
  EXPECT_EQ(r.run(family::QOMACS).status, 0);
  CtrlMacroTexts texts;
  ASSERT_TRUE(read_ctrl_macros(r.files.path("QOMACT.HLP"), texts));
  EXPECT_EQ(texts[0], std::string(70, 'b'));
  EXPECT_EQ(texts[1], " ");  // not pushed down by a 71st character
}

TEST(Qomacs, LongLinesAreWrittenBackOnePerTextAsTolvekReadThem) {
  FamilyRun r;
  r.files.write_file("QOMACT.HLP", std::string(100, 'a') + "\r\nsecond\r\n");
  r.keys("F2 Y Esc");
  EXPECT_EQ(r.run(family::QOMACS).status, 0);
  // The 100 characters split into 70 for the first text, one dropped as the 71st, and 29 for the
  // second. "second" so moves down to third place, and 16 blank lines make up the 19.
  EXPECT_EQ(r.files.read_file("QOMACT.HLP"),
            std::string(70, 'a') + "\r\n" + std::string(29, 'a') + "\r\nsecond\r\n" + blank_lines(16));
  // 0 means no line is too long: the saved file no longer raises the question.
  EXPECT_EQ(family::first_long_line(r.files.path("QOMACT.HLP")), 0);
}

// A line one character too long: Tolvek reads its first 71 characters as the
// text and its line end as the next letter's.
struct CutCase {
  // Pressed after F2, while the question about the long line is waiting.
  const char* keys;
  bool saved;
};

class CutText : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutText, IsShownAsTolvekReadsItAndSavedCutOnlyWhenChosen) {
  FamilyRun r;
  const std::string file = "first\r\n" + std::string(70, 'x') + "y\r\nthird\r\n";
  r.files.write_file("QOMACT.HLP", file);
  std::string loaded, asked;
  // The copy is queued among the keys, so its place decides what it sees: this one is taken before
  // F2, the next while the question stands. Both strings are filled during the run and must
  // outlive it.
  testing::keep_screen(r.console, loaded);
  r.keys("F2");
  testing::keep_screen(r.console, asked);
  r.keys(GetParam().keys);
  EXPECT_EQ(r.run(family::QOMACS).status, 0);

  EXPECT_NE(loaded.find("Line 2 is over " + std::to_string(family::MACRO_TEXT_MAX) + " characters"), std::string::npos)
      << loaded;
  EXPECT_NE(loaded.find(std::string(70, 'x') + " "), std::string::npos);
  EXPECT_EQ(loaded.find(std::string(70, 'x') + "y"), std::string::npos);
  // The line end, as the next letter's text, in the text column.
  const size_t ctrl_c = loaded.find("Ctrl-C");
  // Stops here when the label is missing, since adding 7 to npos would wrap round and read an
  // unrelated place.
  ASSERT_NE(ctrl_c, std::string::npos);
  EXPECT_EQ(loaded.substr(ctrl_c + 7, 2), "\n ");
  EXPECT_NE(asked.find("Line 2 of the file"), std::string::npos) << asked;
  if (GetParam().saved) {
    CtrlMacroTexts texts;
    ASSERT_TRUE(read_ctrl_macros(r.files.path("QOMACT.HLP"), texts));
    EXPECT_EQ(texts[1], std::string(70, 'x'));
    EXPECT_EQ(texts[2], " ");
    EXPECT_EQ(texts[3], "third");
  } else {
    EXPECT_EQ(r.files.read_file("QOMACT.HLP"), file);
  }
}

// Only Y writes the cut texts; N and Esc both leave the file byte for byte as it was.
INSTANTIATE_TEST_SUITE_P(Choices, CutText,
                         ::testing::Values(CutCase{"Y Esc", true}, CutCase{"N Esc", false},
                                           CutCase{"Esc Esc", false}, CutCase{"Esc Esc S N Esc D", false}));

TEST(Qomacs, FirstLongLineIsFound) {
  FamilyRun r;
  r.files.write_file("a", "short\r\n" + std::string(71, 'x') + "\r\n");
  r.files.write_file("b", "short\r\n" + std::string(70, 'x') + "\r\n");
  // Lines count from 1. 71 characters is the first length that is too long, 70 still fits.
  EXPECT_EQ(family::first_long_line(r.files.path("a")), 2);
  EXPECT_EQ(family::first_long_line(r.files.path("b")), 0);
}

struct KeptCase {
  const char* typed;
  const char* kept;
};

class KeptText : public ::testing::TestWithParam<KeptCase> {};

TEST_P(KeptText, IsWhatTolvekReadsBack) { EXPECT_EQ(family::kept_text(GetParam().typed), GetParam().kept); }

// Blanks and \x82 are taken off the end but kept inside a text, and a text with nothing left
// becomes one blank.
INSTANTIATE_TEST_SUITE_P(Texts, KeptText,
                         ::testing::Values(KeptCase{"Dear Sir,   ", "Dear Sir,"}, KeptCase{"", " "},
                                           KeptCase{"   ", " "}, KeptCase{"caf\x82\x82", "caf"},
                                           KeptCase{"a \x82 b", "a \x82 b"}, KeptCase{"\n", " "}));

TEST(Qomacs, UnchangedTextsLeaveTheFileAlone) {
  FamilyRun r;
  // Trailing blanks, bare LF line ends and an overlong line would each be changed by a save, so
  // equal bytes prove that none took place.
  const std::string file = "one   \n" + std::string(100, 'z') + "\n";
  r.files.write_file("QOMACT.HLP", file);
  r.keys("Down Esc");
  EXPECT_EQ(r.run(family::QOMACS).status, 0);
  EXPECT_EQ(r.files.read_file("QOMACT.HLP"), file);
}

TEST(QomacsAsUser, ReadOnlyFileIsNotWrittenAndTheChangesCanBeLeft) {
  FamilyRun r;
  r.files.write_file("QOMACT.HLP", "old\r\n");
  // The superuser may write in spite of mode 0444, so this test means something only for an
  // ordinary user.
  ASSERT_EQ(::chmod(r.files.path("QOMACT.HLP").c_str(), 0444), 0);
  r.type("new").keys("F2 Esc D");
  EXPECT_EQ(r.run(family::QOMACS).status, 0);
  EXPECT_EQ(r.files.read_file("QOMACT.HLP"), "old\r\n");
}

}  // namespace
}  // namespace tolvek
