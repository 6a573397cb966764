// The directory menu as the user drives it from the main menu's Path item.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "os/directory.h"
#include "os/module_profile.h"
#include "shell/session.h"
#include "support/arrivals.h"
#include "support/collection.h"
#include "support/scenario.h"

namespace tolvek {
namespace {

using testing::Scenario;

// Runs the whole program from a key script and checks the profile, the session and the final
// screen afterwards. From the main menu P opens the directory menu, where C changes the directory,
// A, F and M set the filter, and S-F10 clears the text a prompt proposes before a new answer is
// typed. After a successful change the directory menu is up again, so a script can go on with its
// next item without another P. A directory that is not found leads to the main menu instead.
bool shows(const std::string& row, const std::string& text) {
  return row.find(text) != std::string::npos;
}

// The filter value of the Defaults panel, without the shading after it.
std::string panel_filter(const Scenario& s) {
  std::string shown = s.row(13).substr(24, 13);
  // "No extensions" fills all 13 columns, so no shading is found; find then gives npos and substr
  // keeps the whole text.
  return shown.substr(0, shown.find('\xB1'));
}

TEST(DirectoryMenu, ANewProfileTakesTheCurrentDirectory) {
  Scenario s;
  s.run();
  EXPECT_EQ(module_profile().default_directory(), s.dir() + "/");
  EXPECT_EQ(s.row(22).substr(2, 7), "Default");
  EXPECT_EQ(s.row(22).substr(10, s.dir().size() + 4), s.dir() + "/*.*");
  EXPECT_EQ(s.row(11).substr(24, s.dir().size() + 1), s.dir() + "/");
}

TEST(DirectoryMenu, ChangeToAnExistingDirectory) {
  Scenario s;
  std::filesystem::create_directory(s.path("COINS"));
  s.keys("P C S-F10").type(s.path("COINS")).keys("Enter");
  s.run();
  EXPECT_EQ(session().arrival, directory_menu_with(MessageId::directory_changed));
  EXPECT_TRUE(shows(s.row(0), "Directory changed"));
  // Row 23 tells which menu is up: "Change" belongs to the directory menu, "New" to the main menu.
  EXPECT_TRUE(shows(s.row(23), "Change"));
  EXPECT_EQ(module_profile().default_directory(), s.path("COINS") + "/");
  EXPECT_EQ(current_directory(), s.path("COINS"));
  EXPECT_EQ(session().current_path, s.path("COINS") + "/*.*");
  EXPECT_TRUE(shows(s.row(22), s.path("COINS") + "/*.*"));
}

TEST(DirectoryMenu, ChangeToARelativeDirectoryStoresItsWholePath) {
  Scenario s;
  std::filesystem::create_directories(s.path("A/B"));
  // The second answer counts from the first: A is current by the time "B/" is typed, which gives
  // A/B. The typed separator is not doubled.
  s.keys("P C S-F10").type("A").keys("Enter C S-F10").type("B/").keys("Enter");
  s.run();
  EXPECT_EQ(module_profile().default_directory(), s.path("A/B") + "/");
}

TEST(DirectoryMenu, ChangeToAMissingDirectoryReportsOnTheMainMenu) {
  Scenario s;
  s.keys("P C S-F10").type(s.path("MISSING")).keys("Enter");
  s.run();
  EXPECT_EQ(session().arrival, main_menu_with(MessageId::directory_not_found));
  EXPECT_TRUE(shows(s.row(0), "Directory not found"));
  EXPECT_TRUE(shows(s.row(23), "New"));
  EXPECT_EQ(module_profile().default_directory(), s.dir() + "/");
  EXPECT_EQ(current_directory(), s.dir());
}

TEST(DirectoryMenu, ADirectoryTooLongToStoreWholeIsRefused) {
  Scenario s;
  // The longest that fits: 71 characters with its closing "/".
  const size_t room = 71 - s.dir().size() - 2;
  // The stored path is the scenario directory, "/", the name and "/". With a directory of 20
  // characters the room is 49, and 20 + 1 + 49 + 1 = 71; one more character is refused.
  const std::string fits(room, 'f');
  const std::string too_long(room + 1, 'l');
  std::filesystem::create_directory(s.path(fits));
  // The directory has to exist, so that its length is the only reason to refuse it.
  std::filesystem::create_directory(s.path(too_long));
  // The typed name is relative and short enough by itself; it is the whole path that counts
  // against the limit.
  s.keys("P C S-F10").type(too_long).keys("Enter");
  s.run();
  EXPECT_TRUE(shows(s.row(0), "Invalid Entry"));
  EXPECT_EQ(module_profile().default_directory(), s.dir() + "/");
  EXPECT_EQ(current_directory(), s.dir());

  Scenario t;
  std::filesystem::create_directory(t.path(std::string(room, 'f')));
  t.keys("P C S-F10").type(std::string(room, 'f')).keys("Enter");
  t.run();
  EXPECT_EQ(module_profile().default_directory(), t.path(std::string(room, 'f')) + "/");
}

TEST(DirectoryMenu, EscInAPromptChangesNothing) {
  // These are the three items that ask for text. Each gets a scenario of its own, so an answer
  // kept by mistake in one round cannot affect the next.
  for (const char* item : {"C", "F", "M"}) {
    Scenario s;
    s.keys("P").keys(item).keys("S-F10").type("X").keys("Esc");
    s.run();
    // The arrival carries no message, unlike the one after an answer, whether or not that answer
    // changed anything.
    EXPECT_EQ(session().arrival, arrival_at(Destination::directory_menu)) << item;
    EXPECT_TRUE(shows(s.row(0), "DIRECTORY MENU"));
    EXPECT_EQ(module_profile().file_filter(), "*.*");
    EXPECT_EQ(module_profile().default_directory(), s.dir() + "/");
  }
}

TEST(DirectoryMenu, AllSetsEveryFileUnlessItAlreadyDoes) {
  Scenario unchanged;
  unchanged.keys("P A");
  unchanged.run();
  EXPECT_EQ(session().arrival, directory_menu_with(MessageId::filter_not_changed));
  EXPECT_TRUE(shows(unchanged.row(0), "File filter not changed"));

  Scenario changed;
  // M first moves the filter away from "*.*", which gives A something to change.
  changed.keys("P M S-F10").type("*.TXT").keys("Enter A");
  changed.run();
  EXPECT_EQ(session().arrival, directory_menu_with(MessageId::filter_changed));
  EXPECT_TRUE(shows(changed.row(0), "File filter changed"));
  EXPECT_EQ(module_profile().file_filter(), "*.*");
  EXPECT_EQ(panel_filter(changed), "All Files");
}

TEST(DirectoryMenu, FilextensionPutsStarDotBeforeTheAnswer) {
  struct Case {
    const char* before;
    const char* typed;  // after clearing the proposed text; null: the proposal as it is
    const char* filter;
    const char* shown;
  };
  // An empty answer leaves just "*.", while null keeps the proposal. The proposal is the present
  // filter, so "*.TXT" gets a second "*." in front and becomes "*.*.TXT".
  for (const Case c : {Case{"*.*", "TXT", "*.TXT", "TXT"}, Case{"*.*", "", "*.", "No extensions"},
                       Case{"*.TXT", nullptr, "*.*.TXT", "*.T"}}) {
    Scenario s;
    // M sets the filter that F starts from. Where that is "*.*" already, nothing changes, but the
    // menu still comes back for F.
    s.keys("P M S-F10").type(c.before).keys("Enter F");
    // Only null skips the clearing; an empty string clears the proposal and types nothing.
    if (c.typed) s.keys("S-F10").type(c.typed);
    s.keys("Enter");
    s.run();
    EXPECT_EQ(module_profile().file_filter(), c.filter);
    EXPECT_EQ(session().arrival, directory_menu_with(MessageId::filter_changed)) << c.filter;
    EXPECT_EQ(panel_filter(s), c.shown);
  }
}

TEST(DirectoryMenu, MultifilterTakesTheAnswerAsTyped) {
  Scenario s;
  s.keys("P M S-F10").type("A*.DAT").keys("Enter");
  s.run();
  EXPECT_EQ(module_profile().file_filter(), "A*.DAT");
  EXPECT_EQ(panel_filter(s), "A*.DAT");
  EXPECT_TRUE(shows(s.row(22), s.dir() + "/A*.DAT"));
}

TEST(DirectoryMenu, ALongFilterIsStoredAsSixtyFiveCharacters) {
  Scenario s;
  const std::string typed = "ABCDEFGHIJ*." + std::string(58, 'X');  // 70 characters
  s.keys("P M S-F10").type(typed).keys("Enter");
  s.run();
  EXPECT_EQ(module_profile().file_filter(), typed.substr(0, 65));
  // Two limits apply: the profile keeps 65 characters, but the path takes only the first 12 of
  // them.
  EXPECT_EQ(session().current_path, s.dir() + "/ABCDEFGHIJ*.");
  // The same answer again changes nothing.
  Scenario again;
  // The answer must be cut before it is compared, or the 70 typed characters would differ from the
  // 65 stored ones each time.
  again.keys("P M S-F10").type(typed).keys("Enter M S-F10").type(typed).keys("Enter");
  again.run();
  EXPECT_EQ(session().arrival, directory_menu_with(MessageId::filter_not_changed));
}

TEST(DirectoryMenu, ALoadedCollectionIsSavedToItsOwnFileAfterADirectoryChange) {
  Scenario s;
  std::filesystem::create_directory(s.path("OTHER"));
  s.write_file("COINS.TXT", testing::numbered_collection(2));
  // X overwrites the first letter of "Coin 1" and Esc goes to the main menu. After the directory
  // change another Esc leaves the directory menu, and S saves.
  s.keys("X Esc P C S-F10").type(s.path("OTHER")).keys("Enter Esc S");
  s.run({"COINS.TXT"});
  EXPECT_EQ(session().arrival, main_menu_with(MessageId::file_saved));
  // The file was named relative to the old directory, so its path has to be held in full for the
  // save to find it after the change.
  EXPECT_EQ(session().current_path, s.path("COINS.TXT"));
  EXPECT_EQ(s.read_file("COINS.TXT").substr(0, 8), "Xoin 1\r\n");
  EXPECT_TRUE(std::filesystem::is_empty(s.path("OTHER")));
}

}  // namespace
}  // namespace tolvek
