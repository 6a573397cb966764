// Collections are never lost or changed behind the user's back: what a save
// writes, which file it writes, and when it asks first.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "os/fixed_field.h"
#include "records/record_list.h"
#include "shell/session.h"
#include "support/as_user.h"
#include "support/collection.h"
#include "support/scenario.h"

namespace tolvek {
namespace {

using testing::collection;
using testing::numbered_collection;
using testing::Scenario;

// Looks for the text anywhere in the row, so a check proves that the words are on that row but not
// in which column they start.
bool row_holds(const Scenario& s, int row, std::string_view text) {
  return s.row(row).find(text) != std::string::npos;
}

// One CR LF for each blank line. A record takes 18 lines, so blank_lines(18) is one blank record
// as the file holds it.
std::string blank_lines(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += "\r\n";
  return text;
}

// Well-formed files opened and saved without an edit keep every line; the
// only changes are CR LF for a bare LF and a line end after a last line.
struct RoundTrip {
  const char* name;
  std::string file;
  std::string saved;  // empty: as the file was
};

// GoogleTest finds this overload by argument-dependent lookup and prints a failing parameter by
// its name instead of dumping the whole file text.
void PrintTo(const RoundTrip& c, std::ostream* out) { *out << c.name; }

const std::string TWO = numbered_collection(2);
const std::string ENDS_IN_TEXT = collection({{{0, "Coin 1"}}, {{0, "Coin 2"}, {17, "last note"}}});

// Stands after TWO and ENDS_IN_TEXT because it copies from them: statics of one source file are
// initialized in the order they are written. The BareLineFeeds row has 2 lines of text and 16
// blank ones, 18 in all. The two RecordCutShort rows expect a last record of 2 lines to stay that
// short, not to be filled up to 18.
const RoundTrip ROUND_TRIPS[] = {
    {"TwoRecords", TWO, ""},
    {"NoFinalLineEnd", ENDS_IN_TEXT.substr(0, ENDS_IN_TEXT.size() - 2), ENDS_IN_TEXT},
    {"BareLineFeeds", "Coin 1\n1921\n" + std::string(16, '\n'), "Coin 1\r\n1921\r\n" + blank_lines(16)},
    {"BlankRecordsInTheMiddleAndAtTheEnd",
     collection({{{0, "Morgan"}}, {}, {{3, "MS-63"}}, {}, {}}), ""},
    {"RecordCutShortByTheEndOfTheFile", TWO + "Coin 3\r\n1878\r\n", ""},
    {"RecordCutShortWithoutFinalLineEnd", TWO + "Coin 3\r\n1878", TWO + "Coin 3\r\n1878\r\n"},
    {"LinesWiderThanTheirFieldUpTo65", collection({{{0, std::string(65, 's')}, {8, std::string(58, 'p')}}}), ""},
    {"NewFileOf31BlankRecords", blank_lines(31 * 18), ""},
};

class RoundTripTest : public ::testing::TestWithParam<RoundTrip> {};

// The keys are queued first and played by run(): Esc leaves the record screen for the main menu
// and S saves. Screen and files can still be read after run() returns.
TEST_P(RoundTripTest, OpenAndSaveKeepTheFileByteForByte) {
  Scenario s;
  s.write_file("COINS.TXT", GetParam().file);
  s.keys("Esc S");
  s.run({"COINS.TXT"});
  EXPECT_TRUE(row_holds(s, 0, "File saved"));
  const std::string& expected = GetParam().saved.empty() ? GetParam().file : GetParam().saved;
  EXPECT_EQ(s.read_file("COINS.TXT"), expected);
}

// The names become part of the test names, so they must be unique and hold letters and digits
// without spaces, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(DataSafety, RoundTripTest, ::testing::ValuesIn(ROUND_TRIPS),
                         [](const auto& test) { return std::string(test.param.name); });

// The three runs share one Scenario, so what one run writes is what the next one loads. A blank
// record or line end added on each exit would pile up and show in the first cycle that has it.
TEST(DataSafety, RepeatedOpenAndExitLeaveTheFileAsItWas) {
  const std::string file = collection({{{0, "Morgan"}, {17, "last note"}}, {{0, "Peace"}}});
  Scenario s;
  s.write_file("COINS.TXT", file);
  for (int cycle = 0; cycle < 3; ++cycle) {
    // Queued anew for every cycle, since the run before has used up its keys. Three PgDn go past
    // the two records onto blank ones before the first E opens the exit menu and the second
    // chooses Exit.
    s.keys("PgDn PgDn PgDn Esc E E");
    EXPECT_EQ(s.run({"COINS.TXT"}), 0);
    EXPECT_EQ(s.read_file("COINS.TXT"), file) << "cycle " << cycle;
  }
}

// Blank records the program made (after a loaded file, by paging, on an
// empty list) are not the user's until they hold text.
TEST(DataSafety, OnlyRecordsTheUserFilledAreAdded) {
  Scenario paged;
  paged.write_file("COINS.TXT", TWO);
  paged.keys("PgDn PgDn PgDn Esc S");
  paged.run({"COINS.TXT"});
  EXPECT_EQ(paged.read_file("COINS.TXT"), TWO);

  // Three PgDn from record 1 reach record 4, so the text goes in with a blank record 3 before it.
  // Dropping that blank would turn the new coin into record 3 on the next load.
  Scenario typed;
  typed.write_file("COINS.TXT", TWO);
  typed.keys("PgDn PgDn PgDn").type("Seated").keys("Esc S");
  typed.run({"COINS.TXT"});
  // Record 3 stays blank but is no longer at the end; record 4 holds text.
  EXPECT_EQ(typed.read_file("COINS.TXT"), TWO + blank_lines(18) + "Seated\r\n" + blank_lines(17));
}

TEST(DataSafety, NothingToSaveLeavesTheFileAlone) {
  struct Case {
    const char* name;
    const char* keys;
  };
  for (const Case c : {Case{"empty file", "Esc S"}, Case{"after Clear Memory", "Esc M P Esc S"},
                       Case{"after Clear Memory and Exit", "Esc M P Esc E E"}}) {
    Scenario s;
    // The comparison goes through string_view because == on two const char* would compare
    // addresses, not text.
    const std::string file = std::string_view(c.name) == "empty file" ? "" : TWO;
    s.write_file("COINS.TXT", file);
    s.keys(c.keys);
    s.run({"COINS.TXT"});
    EXPECT_EQ(s.read_file("COINS.TXT"), file) << c.name;
    // The two cases that end with S stay on the main menu, where the message can be read. The Exit
    // case ends the program, so just its file is checked.
    if (std::string_view(c.keys).ends_with(" S")) {
      EXPECT_TRUE(row_holds(s, 0, "No record loaded")) << c.name;
    }
  }
}

TEST(DataSafety, NewFileWithNothingTypedStaysAsNewMadeIt) {
  Scenario s;
  // S-F10 clears the name that New offers before the new one is typed. Nothing is entered in the
  // record, so Exit must leave the 31 * 18 = 558 line ends that New wrote, although memory holds a
  // single blank record.
  s.keys("N S-F10").type("NEW.TXT").keys("Enter Esc E E");
  EXPECT_EQ(s.run(), 0);
  EXPECT_EQ(s.read_file("NEW.TXT"), blank_lines(31 * 18));
}

// A name typed after the directory changed names a file of that directory.
TEST(DataSafety, ExitWritesTheFileNamedInTheDirectoryWhereItWasTyped) {
  // N makes a new file and A saves a loaded one under a new name. Both take a typed name, and both
  // must tie it to the directory that is current at that moment.
  for (const char* item : {"N", "A"}) {
    Scenario s;
    std::filesystem::create_directory(s.path("B"));
    // The decoy: it has the name that is typed later, but lies in the directory the run starts in.
    // A name resolved against the starting directory would overwrite it.
    s.write_file("N.TXT", "folder A's own\r\n");
    s.write_file("OTHER.TXT", TWO);
    // With OTHER.TXT loaded the run starts on the record screen, so Esc is needed to reach the
    // main menu. Without a file the run is there already.
    if (std::string_view(item) == "A") s.keys("Esc");
    s.keys("P C S-F10").type(s.path("B")).keys("Enter Esc");
    if (std::string_view(item) == "N") {
      s.keys("N S-F10").type("N.TXT").keys("Enter").type("Typed in B").keys("Esc E E");
      EXPECT_EQ(s.run(), 0);
    } else {
      s.keys("A S-F10").type("N.TXT").keys("Enter E E");
      EXPECT_EQ(s.run({"OTHER.TXT"}), 0);
    }
    EXPECT_EQ(s.read_file("N.TXT"), "folder A's own\r\n") << item;
    // ASSERT ends the test here if the file was not made, before its content is compared.
    ASSERT_TRUE(s.exists("B/N.TXT")) << item;
    // Compares the start of the file alone: the first line tells which collection was written, and
    // the other lines do not matter here.
    const std::string expected = std::string_view(item) == "N" ? "Typed in B\r\n" : "Coin 1\r\n";
    EXPECT_EQ(s.read_file("B/N.TXT").substr(0, expected.size()), expected) << item;
  }
}

TEST(DataSafety, StoredProfilePathNeverChoosesWhatExitWrites) {
  Scenario s;
  std::string profile(3838, '\0');
  // Plants the path in the 72-byte field at offset 3618 of a profile that is otherwise all zero
  // bytes. The run is given no file, so the stored path is the one place C.TXT could come from.
  put_text(reinterpret_cast<uint8_t*>(profile.data()) + 3618, 72, "C.TXT");
  s.write_file("TOLVEK.QOB", profile);
  s.write_file("C.TXT", TWO);
  s.keys("E E");
  EXPECT_EQ(s.run(), 0);
  EXPECT_EQ(s.read_file("C.TXT"), TWO);
  const std::string written = s.read_file("TOLVEK.QOB");
  // Has to be an ASSERT: the next line reads 72 bytes from offset 3618, which would run past the
  // end of a shorter file.
  ASSERT_EQ(written.size(), 3838u);
  EXPECT_EQ(get_text(reinterpret_cast<const uint8_t*>(written.data()) + 3618, 72), "C.TXT");
}

// Zloty is typed into the blank slot after the two records, then each case moves away and looks
// for it by another route: by number, with C-F10, with Find, and with Find followed by Again. A
// route that still counted two records would stop short of record 3.
TEST(DataSafety, CoinTypedIntoTheLastSlotCanBeReached) {
  struct Case {
    const char* keys;
    int32_t record;
  };
  // Two records and the slot; a coin typed into the slot makes it record 3.
  for (const Case c : {Case{"C-F1 C-F6 3 Enter", 3}, Case{"C-F1 C-F10", 3}, Case{"C-F1 C-F7 Z Enter", 3},
                       Case{"C-F1 C-F7 Z Enter C-F1 C-F8", 3}}) {
    Scenario s;
    s.write_file("COINS.TXT", TWO);
    s.keys("PgDn PgDn").type("Zloty").keys(c.keys);
    s.run({"COINS.TXT"});
    // The session is still there after run(), so the test reads the program's own idea of the
    // current record instead of the screen.
    EXPECT_EQ(session().current_record, c.record) << c.keys;
  }
}

// Brings the program to the point where the name of an existing file has just been entered under
// A. SetUp only queues the keys; a test adds its answer, if it has one, and then calls run()
// itself.
class AsOverAnotherFile : public ::testing::Test {
 protected:
  void SetUp() override {
    s.write_file("COINS.TXT", TWO);
    s.write_file("OTHER.TXT", "someone else's\r\n");
    s.keys("Esc A S-F10").type("OTHER.TXT").keys("Enter");
  }
  Scenario s;
};

TEST_F(AsOverAnotherFile, AsksNamingTheFile) {
  // No answer is queued, so the run stops with the question still on the screen.
  s.run({"COINS.TXT"});
  EXPECT_TRUE(row_holds(s, 0, "CONFIRMATION MENU"));
  EXPECT_TRUE(row_holds(s, 23, "Cancel"));
  EXPECT_TRUE(row_holds(s, 23, "Proceed"));
  EXPECT_TRUE(row_holds(s, 24, "OTHER.TXT"));
  EXPECT_EQ(s.read_file("OTHER.TXT"), "someone else's\r\n");
}

TEST_F(AsOverAnotherFile, CancelAndEscWriteNothing) {
  // Enter without moving first takes the item the menu starts on, so this also holds that the
  // starting item is Cancel and not Proceed. Each answer needs a run from the start, hence a
  // Scenario of its own in place of the fixture's.
  for (const char* answer : {"Enter", "Esc"}) {
    Scenario sc;
    sc.write_file("COINS.TXT", TWO);
    sc.write_file("OTHER.TXT", "someone else's\r\n");
    sc.keys("Esc A S-F10").type("OTHER.TXT").keys("Enter").keys(answer);
    sc.run({"COINS.TXT"});
    EXPECT_TRUE(row_holds(sc, 0, "MAIN MENU")) << answer;
    EXPECT_EQ(sc.read_file("OTHER.TXT"), "someone else's\r\n") << answer;
    // A declined name must not stick: if the path had already changed, the next plain Save would
    // go to OTHER.TXT.
    EXPECT_EQ(session().current_path, "COINS.TXT") << answer;
  }
}

TEST_F(AsOverAnotherFile, ProceedReplacesIt) {
  // Goes behind the keys that SetUp queued and so answers the question. After Proceed the
  // collection belongs to the new file, which the check of current_path holds.
  s.keys("P");
  s.run({"COINS.TXT"});
  EXPECT_TRUE(row_holds(s, 0, "File saved"));
  EXPECT_EQ(s.read_file("OTHER.TXT"), TWO);
  EXPECT_EQ(session().current_path, "OTHER.TXT");
}

TEST(DataSafety, AsOntoTheCollectionItselfDoesNotAsk) {
  Scenario s;
  s.write_file("COINS.TXT", TWO);
  // Enter accepts the name that is offered, the collection's own. If a question came up, the run
  // would end on it and row 0 would not say "File saved". X replaces the C of "Coin 1", as typing
  // overwrites.
  s.keys("X Esc A Enter");
  s.run({"COINS.TXT"});
  EXPECT_TRUE(row_holds(s, 0, "File saved"));
  EXPECT_EQ(s.read_file("COINS.TXT").substr(0, 6), "Xoin 1");
}

// Files the loader had to cut: the notice after the load, the question at
// the first save that would replace them.
struct Malformed {
  const char* name;
  std::string file;
};

void PrintTo(const Malformed& c, std::ostream* out) { *out << c.name; }

// Gives 40 * 256 = 10240 bytes. As 37 is odd, b * 37 modulo 256 takes each of the 256 values once
// in a round, and round shifts them: b = 7 in round 0 gives 259 & 0xFF = 3. So NUL, CR, LF and
// Ctrl-Z all occur, and the bytes are the same on every run.
std::string binary_bytes() {
  std::string bytes;
  for (int round = 0; round < 40; ++round) {
    for (int b = 0; b < 256; ++b) bytes += static_cast<char>((b * 37 + round) & 0xFF);
  }
  return bytes;
}

// The Nul row passes its length, 9, because a string built from the bare literal would end at the
// zero byte. In TextAfterCtrlZ the literal is split after \x1a, or the C of "Coin" would be read
// as one more hex digit.
const Malformed MALFORMED[] = {
    {"LongLine", "Coin 1\r\n" + std::string(100, 'w') + "\r\n"},
    {"Nul", std::string("Co\0in 1\r\n", 9)},
    {"BareCarriageReturns", "Coin 1\rCoin 2\rCoin 3\r"},
    {"TextAfterCtrlZ", TWO + "\x1a" "Coin 3\r\n"},
    {"Binary", binary_bytes()},
};

class MalformedFile : public ::testing::TestWithParam<Malformed> {};

TEST_P(MalformedFile, SaysSoAfterTheLoadAndAsksBeforeSaving) {
  Scenario notice;
  notice.write_file("BAD.TXT", GetParam().file);
  notice.run({"BAD.TXT"});
  EXPECT_TRUE(row_holds(notice, 0, "File cut to fit: Save asks first"));
  EXPECT_TRUE(row_holds(notice, 23, "<Esc>=Menu"));  // over the record screen

  // Save and Exit both replace the file, so both must ask. The answer C cancels, after which the
  // file must still hold its uncut bytes.
  for (const char* keys : {"Esc S", "Esc E E"}) {
    Scenario s;
    s.write_file("BAD.TXT", GetParam().file);
    std::string settings;
    bool asked = false;
    // This step runs before the first key, when start-up is over, and so records the settings file
    // as it stood before Save or Exit was chosen. Comparing with it at the end shows that a
    // cancelled Exit has not written its run-log line either.
    s.then([&] { settings = s.read_file("QOVIEW.QOB"); }).keys(keys);
    // The question must be noted during the run: C closes it, and at the end row 0 shows the main
    // menu.
    s.then([&] { asked = row_holds(s, 0, "CONFIRMATION MENU"); }).keys("C");
    s.run({"BAD.TXT"});
    EXPECT_TRUE(asked) << keys;
    EXPECT_TRUE(row_holds(s, 0, "MAIN MENU")) << keys;
    EXPECT_EQ(s.read_file("BAD.TXT"), GetParam().file) << keys;
    EXPECT_EQ(s.read_file("QOVIEW.QOB"), settings) << keys;
  }
}

INSTANTIATE_TEST_SUITE_P(DataSafety, MalformedFile, ::testing::ValuesIn(MALFORMED),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(DataSafety, ProceedSavesTheCutFileAndAsksOnlyOnce) {
  Scenario s;
  s.write_file("BAD.TXT", "Coin 1\r\n" + std::string(100, 'w') + "\r\n");
  // The first S brings the question, P proceeds, and the second S must save at once. A second
  // question would leave its menu on row 0 instead of "File saved". The 100 characters come back
  // as 65, the longest line that the round trips above keep.
  s.keys("Right Esc S P S");
  s.run({"BAD.TXT"});
  EXPECT_TRUE(row_holds(s, 0, "File saved"));
  EXPECT_EQ(s.read_file("BAD.TXT"), "Coin 1\r\n" + std::string(65, 'w') + "\r\n");
}

// With nothing behind the Ctrl-Z no text is lost, so there is no notice, unlike TextAfterCtrlZ
// above. No keys are queued, so row 0 is seen as the load left it.
TEST(DataSafety, TrailingCtrlZAloneIsNoCut) {
  Scenario s;
  s.write_file("COINS.TXT", TWO + "\x1a");
  s.run({"COINS.TXT"});
  EXPECT_FALSE(row_holds(s, 0, "File cut"));
  EXPECT_TRUE(row_holds(s, 0, "Record: 1"));
}

TEST(DataSafety, VisitingALongLineKeepsItUnlessItIsChanged) {
  const std::string series(62, 'S');
  const std::string file = collection({{{0, series}, {1, "1921"}}});
  Scenario visited;
  visited.write_file("COINS.TXT", file);
  // Takes the cursor through the long line and out of it by several ways without typing. A field
  // that stored its visible part on leaving would shorten the 62 characters here.
  visited.keys("End Down Up Down PgDn PgUp Esc E E");
  EXPECT_EQ(visited.run({"COINS.TXT"}), 0);
  EXPECT_EQ(visited.read_file("COINS.TXT"), file);

  Scenario changed;
  changed.write_file("COINS.TXT", file);
  changed.keys("X Esc E E");
  EXPECT_EQ(changed.run({"COINS.TXT"}), 0);
  // One typed character makes the field store its own text: X and 56 of the S, 57 characters, and
  // with CR LF the 59 bytes compared.
  EXPECT_EQ(changed.read_file("COINS.TXT").substr(0, 59), "X" + std::string(56, 'S') + "\r\n");
}

TEST(DataSafety, FindWithoutAMatchSaysNotFoundUntilTheNextKey) {
  for (const char* command : {"Find", "Again"}) {
    Scenario s;
    s.write_file("COINS.TXT", TWO);
    s.keys("PgDn");
    if (std::string_view(command) == "Find") {
      s.keys("C-F7").type("nomatch").keys("Enter");
    } else {
      // Again with no Find before it in this run has nothing to match and must give the same
      // notice.
      s.keys("C-F8");
    }
    bool noticed = false;
    // Looks at the screen between the search and the next key, since that key takes the notice
    // away. PgDn had gone to record 2, yet record 1 must be on the screen with the notice.
    s.then([&] {
      noticed = row_holds(s, 0, "Not Found") && s.row(3).substr(18, 6) == "Coin 1";
    });
    // Q overwrites the first letter of the line, and Down leaves the field so that the edit
    // reaches the record. Lines in memory end in a bare LF, hence "Qoin 1\n" below.
    s.keys("Home").type("Q").keys("Down");
    s.run({"COINS.TXT"});
    EXPECT_TRUE(noticed) << command;
    EXPECT_EQ(session().current_record, 1) << command;
    EXPECT_FALSE(row_holds(s, 0, "Not Found")) << command;
    EXPECT_TRUE(row_holds(s, 0, "Record: 1")) << command;
    // The key that ended the notice went on to the editor.
    EXPECT_EQ(record_store().records.line(0, 0), "Qoin 1\n") << command;
  }
}

// Only a regular file is a collection, and only a regular file is replaced.
TEST(DataSafety, FilesThatAreNotRegularFiles) {
  Scenario s;
  // Opening a FIFO normally blocks until another process opens the other end, so a program that
  // opened it before checking the file type could show up here as a test that hangs.
  ASSERT_EQ(::mkfifo(s.path("PIPE").c_str(), 0600), 0);
  for (const std::string name : {"PIPE", "FOLDER", "/dev/null"}) {
    Scenario start;
    std::filesystem::create_directory(start.path("FOLDER"));
    ASSERT_EQ(::mkfifo(start.path("PIPE").c_str(), 0600), 0);
    start.run({name});
    EXPECT_TRUE(row_holds(start, 0, "Syntax error")) << name;
  }
  s.write_file("COINS.TXT", TWO);
  // The target is relative to the link's own folder, so LINK leads to the pipe beside it. The loop
  // below thus covers a name that is a pipe only after the link is followed.
  std::filesystem::create_symlink("PIPE", s.path("LINK"));
  for (const char* target : {"PIPE", "LINK"}) {
    s.keys("Esc A S-F10").type(target).keys("Enter");
    s.run({"COINS.TXT"});
    EXPECT_TRUE(row_holds(s, 0, "Write error")) << target;
    // Checks the type as well as the message: a save that renames a finished file over the target
    // would turn the pipe into a regular file.
    EXPECT_TRUE(std::filesystem::is_fifo(s.path("PIPE"))) << target;
  }
}

TEST(DataSafetyAsUser, SaveKeepsTheFileOwner) {
  if (!testing::runs_as_root()) GTEST_SKIP() << "only root can give a file to another user";
  Scenario s;
  s.write_file("COINS.TXT", TWO);
  // User and group get different numbers, neither of them root's, so a save that leaves the new
  // file to root or swaps the two is noticed.
  ASSERT_EQ(::chown(s.path("COINS.TXT").c_str(), 4321, 4322), 0);
  s.keys("X Esc S");
  s.run({"COINS.TXT"});
  struct stat info {};
  ASSERT_EQ(::stat(s.path("COINS.TXT").c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 4321u);
  EXPECT_EQ(info.st_gid, 4322u);
  EXPECT_EQ(s.read_file("COINS.TXT").substr(0, 6), "Xoin 1");
}

// A key that leaves the field for another screen keeps what was typed in it.
TEST(DataSafety, AnEditIsKeptWhenAGlobalKeyLeavesTheField) {
  struct Case {
    const char* leave;     // from the field being typed in
    const char* to_menu;   // then to the main menu
  };
  // S-F1 needs two Esc to get back to the main menu, the other keys one.
  for (const Case c : {Case{"S-F1", "Esc Esc"}, Case{"S-F2", "Esc"}, Case{"F5", "Esc"}, Case{"S-F7", "Esc"},
                       Case{"C-F3", "Esc"}, Case{"S-F4", "Esc"}}) {
    Scenario s;
    s.write_file("COINS.TXT", TWO);
    // X is typed and the field is left at once by the global key, with no cursor key in between
    // that would store the line. The S at the end saves what the record then holds.
    s.keys("X").keys(c.leave).keys(c.to_menu).keys("S");
    s.run({"COINS.TXT"});
    EXPECT_TRUE(row_holds(s, 0, "File saved")) << c.leave << ": " << s.row(0);
    EXPECT_EQ(s.read_file("COINS.TXT").substr(0, 6), "Xoin 1") << c.leave;
  }
}

// Leaving for another screen and coming back, again and again, cuts nothing.
TEST(DataSafety, ComingBackFromAnotherScreenLeavesTheLineWhole) {
  Scenario s;
  s.write_file("COINS.TXT", TWO);
  // Two rounds of leaving with F5 and coming back through the main menu with C, with a move down
  // in between, so that a loss on either return would show.
  s.keys("F5 Esc C Down F5 Esc C");
  // The space after "Coin 1" is part of the check: the text must be whole and end there.
  s.then([&s] { EXPECT_NE(s.row(3).find("Coin 1 "), std::string::npos) << s.row(3); });
  s.keys("Up Esc S");
  s.run({"COINS.TXT"});
  EXPECT_EQ(s.read_file("COINS.TXT"), TWO);
}

}  // namespace
}  // namespace tolvek
