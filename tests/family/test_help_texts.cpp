// The help files and the manual page as built: their numbers and key names
// are those of the code, and no mark of their templates is left.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "dialog/line_editor.h"
#include "family/qomacs/macro_editor.h"
#include "family/qomacs/macro_texts.h"
#include "family/rodeze/help_viewer.h"
#include "files/file_picker.h"
#include "os/module_profile.h"
#include "records/module_defaults.h"
#include "records/record_file.h"
#include "records/record_history.h"
#include "records/record_list.h"
#include "screen/console.h"
#include "screen/screen_settings.h"
#include "screen/snapshot.h"
#include "shell/main_menu.h"

namespace tolvek {
namespace {

// Holds the built help files, the manual and the programs' own help lines against the constants of
// the code, so that a limit changed in one place alone makes a test fail. Expected sentences are
// put together from those constants and looked for in the text that flowing() returns. A further
// test looks for template marks that the build did not fill in.
const std::string FAMILY = TOLVEK_FAMILY_FOLDER;
// Must stay below FAMILY: the strings of one file are initialised in the order they are defined.
const std::string ONDRIX = FAMILY + "/ONDRIX42.HLP";
const std::string DIDUVI = FAMILY + "/DIDUVI42.HLP";
const std::string MANUAL = TOLVEK_MANUAL;

// The file with every run of blanks and line ends as one blank, so that a
// sentence is found wherever its lines break.
std::string flowing(const std::string& path) {
  // A file that cannot be opened gives an empty text, not an error, so the tests have to notice
  // that themselves.
  std::ifstream in(path, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  // \s covers carriage returns, line feeds and tabs as well: "one\r\n  two" becomes "one two".
  return std::regex_replace(text, std::regex("\\s+"), " ");
}

std::string n(size_t value) { return std::to_string(value); }

std::string spaced_letters() {
  std::string out;
  // A blank goes before each letter but the first, so the letters ABC would give "A B C".
  for (const char c : CTRL_MACRO_LETTERS) out += std::string(out.empty() ? "" : " ") + c;
  return out;
}

struct Sentence {
  std::string path;
  std::string text;
};

TEST(HelpTexts, SayTheNumbersAndKeysOfTheCode) {
  // Comes first so that the field count and the line width below are read with the defaults in
  // place.
  apply_module_defaults();
  const size_t fields = static_cast<size_t>(record_field_count());
  const std::string line_max = n(record_read_width(record_field_count()));
  const std::string text_max = n(family::MACRO_TEXT_MAX);
  const std::string log_lines = n(ScreenSettings::RUN_LOG_LINES);
  // The search is for exact wording, so a sentence reworded in a help file or the manual must be
  // reworded here too; only its line breaks are free. MAX_BYTES >> 20 turns bytes into whole MB,
  // and SIZE - 1 is the last byte because offsets count from 0.
  const Sentence sentences[] = {
      {ONDRIX, "Each text holds at most " + text_max + " characters."},
      {ONDRIX, "A line holds at most " + text_max + " characters; a longer one runs on"},
      {ONDRIX, "Edits the " + n(CTRL_MACRO_COUNT) + " texts of QOMACT.HLP."},
      {ONDRIX, "The letters are " + spaced_letters() + " (the others"},
      {ONDRIX, "Lines of up to " + n(family::HELP_LINE_WIDTH) + " characters fit the screen"},
      {ONDRIX, "The log uses lines 1 to " + log_lines + " of its room"},
      {ONDRIX, n(ScreenSettings::RUN_LOG_SLOTS) + " lines of " + n(ScreenSettings::RUN_LOG_SLOT) + " bytes each"},
      {ONDRIX, "A block of exactly " + n(ScreenSettings::SIZE) + " bytes"},
      {DIDUVI, "Each record has " + n(fields) + " lines"},
      {DIDUVI, "A record line holds up to " + line_max + " characters"},
      {DIDUVI, "file of " + n(NEW_FILE_RECORDS) + " blank records"},
      {DIDUVI, "Shows the last " + log_lines + " program runs"},
      {DIDUVI, "after line " + log_lines + " the next run writes line 1"},
      {DIDUVI, "Ctrl-" + spaced_letters() + ". The texts, of up to " + text_max + " characters"},
      {DIDUVI, "record 1 with \"Records Sorted\" on row 0 until the next key."},
      {DIDUVI, "The last " + n(RecordHistory::MAX_ENTRIES) + " changes are kept, or " +
                   n(RecordHistory::MAX_BYTES >> 20) + " MB of them"},
      {MANUAL, "last " + n(RecordHistory::MAX_ENTRIES) + " changes are kept"},
      {MANUAL, "has " + n(fields) + " labelled lines"},
      {MANUAL, "a line holds at most " + line_max + " characters"},
      {MANUAL, "(" + n(ModuleProfile::SIZE) + " bytes)"},
      {MANUAL, spaced_letters() + ", each of at most " + text_max + " characters."},
      {MANUAL, n(SCREEN_ROWS) + " lines of " + n(SNAPSHOT_COLUMNS) + " characters."},
      {MANUAL, "in " + n(MAX_LISTED_FILES / FILES_PER_COLUMN) + " columns of names."},
      {DIDUVI, "as " + n(SCREEN_ROWS) + " lines of text"},
      {ONDRIX, "bytes " + n(ScreenSettings::RUN_LOG_COUNT) + "-" + n(ScreenSettings::SIZE - 1) + " the number"},
  };
  for (const Sentence& s : sentences) {
    // EXPECT and not ASSERT, so one run reports all the sentences that are lacking.
    EXPECT_NE(flowing(s.path).find(s.text), std::string::npos) << s.path << " lacks: " << s.text;
  }
}

TEST(HelpTexts, LeaveNoMarkUnfilled) {
  for (const std::string& path : {ONDRIX, DIDUVI, MANUAL}) {
    const std::string text = flowing(path);
    // An empty text has no marks and would pass the search below, so a missing file must stop the
    // test here.
    ASSERT_FALSE(text.empty()) << path;
    std::smatch mark;
    // Finds capitals and underscores between two @ signs, such as @LINE_MAX@. The match points
    // into text, which therefore has to outlive the message.
    EXPECT_FALSE(std::regex_search(text, mark, std::regex("@[A-Z_]+@"))) << path << ": " << mark.str();
  }
}

// The F1 help of the programs whose limits it states.
TEST(HelpTexts, ProgramHelpSaysTheLimitsOfTheCode) {
  struct Case {
    const family::FamilyProgram& program;
    std::string line;
  };
  // The row with the letters is fixed text, not built from the code's list: A to W is 23 letters,
  // less the four named leaves 19. A change of letters has to be made here by hand.
  const Case cases[] = {
      {family::QOMACS, "At most " + n(family::MACRO_TEXT_MAX) + " characters a text."},
      {family::QOMACS, "Tolvek (A to W, but not H, I, M or O), kept in QOMACT.HLP."},
      {family::RODEZE, "Lines of up to " + n(family::HELP_LINE_WIDTH) + " characters fit the screen."},
  };
  for (const Case& c : cases) {
    bool found = false;
    // Lines are searched one by one, so unlike in flowing() a sentence broken over two help lines
    // is not found.
    for (const std::string_view line : c.program.help) found = found || line.find(c.line) != std::string_view::npos;
    EXPECT_TRUE(found) << c.program.name << " lacks: " << c.line;
  }
}

}  // namespace
}  // namespace tolvek
