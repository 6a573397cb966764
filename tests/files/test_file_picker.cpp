// Choosing a file from a real directory, page by page.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "files/file_picker.h"
#include "files/files_fixture.h"
#include "os/control_codes.h"
#include "os/directory_search.h"
#include "screen/drawing.h"
#include "shell/session.h"
#include "support/arrivals.h"
#include "support/collection.h"

namespace tolvek {
namespace {

// Runs pick_file on real files in the scenario directory, from the search with the profile's
// filter to the chosen path. The picker passes the names on in pages of up to 132, and a choice
// both writes the path and stores the bare name in the profile as the last file. Leaving, a
// function key or an empty search changes neither. Keys and screen actions must be queued before
// pick_file is called; the list is still on the screen after a choice, so it can be read then as
// well.
class FilePicker : public testing::FilesTest {
 protected:
  void SetUp() override {
    FilesTest::SetUp();
    module_profile().set_default_directory(s.dir() + "/");
    // As the main menu leaves it before Open.
    clear_work_area();
  }
  void make_files(int count) {
    // Counting from 1000 gives each name the same length, so alphabetical order is also the order
    // of the numbers.
    for (int k = 0; k < count; ++k) s.write_file("F" + std::to_string(1000 + k) + ".TXT", "x");
  }
  // The names of a page as the list shows them, column by column.
  static std::vector<std::string> listed() {
    std::vector<std::string> names;
    for (int k = 0; k < MAX_LISTED_FILES; ++k) {
      // A column has 22 rows and starts 13 after the one before: k = 23 is read from row 2, column
      // 15.
      std::string name = text_at(1 + k % 22, 2 + 13 * (k / 22), 12);
      // For an empty place find_last_not_of gives npos, and npos + 1 is 0, so the whole text is
      // erased and the loop ends.
      name.erase(
          name.find_last_not_of(static_cast<char>(screen_settings().character(ENTRY_BACKDROP))) +
          1);
      if (name.empty()) break;
      names.push_back(name);
    }
    return names;
  }
  // How pick_file ends without a choice, in words; the path it was given
  // stays as it was.
  std::string ending(std::string_view key_names) {
    keys(key_names);
    // A recognisable value, so that a path written without a choice shows up below.
    std::string path = "COINS.TXT";
    std::string how;
    try {
      const PickResult result = pick_file(path);
      how = result == PickResult::left ? "left" : result == PickResult::none_found ? "none found" : "chosen";
    } catch (const DestinationJump& jump) {
      how = "to " + describe(jump.arrival);
    }
    EXPECT_EQ(path, "COINS.TXT") << "only a choice changes the path";
    return how;
  }
};

TEST_F(FilePicker, ReturnsTheChosenPathAndRemembersTheName) {
  make_files(3);
  keys("Down Enter");
  std::string path;
  ASSERT_EQ(pick_file(path), PickResult::chosen);
  EXPECT_EQ(path, s.dir() + "/F1001.TXT");
  EXPECT_EQ(module_profile().last_file_name(), "F1001.TXT");
  // The default path drawn on row 24 still stands there after the choice.
  EXPECT_EQ(text_at(24, 2, 9), "Default: ");
  EXPECT_EQ(text_at(24, 11, s.dir().size() + 4), s.dir() + "/*.*");
}

TEST_F(FilePicker, PagesThroughMoreThan132Names) {
  make_files(133);
  std::vector<std::string> first_page;
  // Queued on either side of F7, the two actions see the first and the second page.
  console_.push_action([&] { first_page = listed(); });
  keys("F7");
  std::vector<std::string> second_page;
  console_.push_action([&] {
    second_page = listed();
    EXPECT_EQ(text_at(24, 62, 9).find("F7"), std::string::npos);
  });
  keys("Enter");
  std::string path;
  ASSERT_EQ(pick_file(path), PickResult::chosen);
  ASSERT_EQ(first_page.size(), 132u);
  EXPECT_TRUE(std::ranges::is_sorted(first_page));
  ASSERT_EQ(second_page.size(), 1u);
  std::set<std::string> all(first_page.begin(), first_page.end());
  all.insert(second_page[0]);
  // A set drops duplicates, so 133 means that no name was lost or listed twice between the pages.
  EXPECT_EQ(all.size(), 133u);
  // Nothing is assumed about which name falls on the second page; only the order within the first
  // is checked.
  EXPECT_EQ(path, s.dir() + "/" + second_page[0]);
}

TEST_F(FilePicker, AFullPageWithNothingAfterItOffersNoNextPage) {
  make_files(132);
  console_.push_action([] { EXPECT_EQ(text_at(24, 62, 9).find("F7"), std::string::npos); });
  // A page that is exactly full must not promise another, so F7 acts as a plain function key.
  EXPECT_EQ(ending("F7"), "to function key 6");
}

TEST_F(FilePicker, NothingMatchingIsAReadError) {
  s.write_file("COINS.DAT", "x");
  // A directory is not offered even though its name matches the filter.
  std::filesystem::create_directory(s.path("SUB.TXT"));
  module_profile().set_file_filter("*.TXT");
  EXPECT_EQ(ending("Enter"), "none found");
  // A default directory that does not exist ends in the same result as one without a match.
  module_profile().set_default_directory(s.path("missing") + "/");
  EXPECT_EQ(ending("Enter"), "none found");
}

TEST_F(FilePicker, SearchesWithTheFirstTwelveCharactersOfTheFilter) {
  s.write_file("ABCDEFGH.TXT", "x");
  s.write_file("ABCDEFGH.TXTX", "x");
  // The search uses 12 of these 13 characters, so it finds ABCDEFGH.TXT and not the file whose
  // name equals the stored filter.
  module_profile().set_file_filter("ABCDEFGH.TXTX");
  keys("Down Enter");
  std::string path;
  ASSERT_EQ(pick_file(path), PickResult::chosen);
  EXPECT_EQ(listed(), std::vector<std::string>{"ABCDEFGH.TXT"});
  EXPECT_EQ(path, s.dir() + "/ABCDEFGH.TXT");
}

TEST_F(FilePicker, ALongNameIsListedByItsStartAndChosenWhole) {
  const std::string name = "a-collection-of-old-coins.TXT1";  // 30 characters
  s.write_file(name, "x");
  s.write_file("b.TXT", "x");
  keys("Enter");
  std::string path;
  ASSERT_EQ(pick_file(path), PickResult::chosen);
  // Only the display is cut to 12 characters; the path and the remembered name below are whole.
  EXPECT_EQ(listed(), (std::vector<std::string>{"a-collection", "b.TXT"}));
  EXPECT_EQ(path, s.dir() + "/" + name);
  EXPECT_EQ(module_profile().last_file_name(), name);
  // Next time the list starts on it.
  keys("Enter");
  ASSERT_EQ(pick_file(path), PickResult::chosen);
  EXPECT_EQ(path, s.dir() + "/" + name);
}

TEST_F(FilePicker, ANameTooLongForItsFieldIsOpenedButNotRemembered) {
  const std::string name(80, 'n');
  s.write_file(name, "x");
  module_profile().set_last_file_name("OLD.TXT");
  keys("Enter");
  std::string path;
  ASSERT_EQ(pick_file(path), PickResult::chosen);
  EXPECT_EQ(path, s.dir() + "/" + name);
  // The old name is cleared rather than kept, so the profile does not name a file other than the
  // one opened.
  EXPECT_EQ(module_profile().last_file_name(), "");
}

TEST_F(FilePicker, LeavingKeepsTheLastFileName) {
  make_files(3);
  module_profile().set_last_file_name("F1002.TXT");
  // Up moves to another name first, which shows that moving alone does not store anything.
  EXPECT_EQ(ending("Up Esc"), "left");
  EXPECT_EQ(ending("F2"), "to function key 1");
  EXPECT_EQ(module_profile().last_file_name(), "F1002.TXT");
}

TEST_F(FilePicker, KeepsDirectoryOrderWhenTheProfileAsksForIt) {
  make_files(40);
  std::vector<std::string> directory_order;
  // The same search, read without sorting, gives the order to expect.
  for (DirectorySearch search(s.dir() + "/*.*"); search.found(); search.next()) {
    directory_order.push_back(search.name());
  }
  // A value of 1 in this byte turns the sorting off. The 40 names fit on one page, and each is
  // shorter than 12 characters, so listed() gives them whole.
  module_profile().bytes()[ModuleProfile::FILE_LIST_FLAG] = 1;
  console_.push_action([&] { EXPECT_EQ(listed(), directory_order); });
  keys("Enter");
  std::string path;
  ASSERT_EQ(pick_file(path), PickResult::chosen);
}

TEST_F(FilePicker, AFilterNamingASubdirectoryOpensTheFileThere) {
  std::filesystem::create_directory(s.path("OLD"));
  s.write_file("OLD/COINS.TXT", "x");
  module_profile().set_file_filter("OLD/*.TXT");
  keys("Enter");
  std::string path;
  ASSERT_EQ(pick_file(path), PickResult::chosen);
  // The folder part of the filter has to be carried into the path; the default directory and the
  // name alone would miss the file.
  EXPECT_EQ(path, s.dir() + "/OLD/COINS.TXT");
}

TEST(OpenFromThePicker, ALongNamedCollectionIsOpenedWhole) {
  testing::Scenario s;
  const std::string name = "a-collection-of-old-coins.TXT1";  // 30 characters
  s.write_file(name, testing::numbered_collection(3));
  s.write_file("b.TXT", testing::numbered_collection(1));
  // After QOVIEW.QOB and TOLVEK.QOB, which the run has made.
  s.keys("O Down Down Enter PgDn");
  // O opens the list, two Downs pass the two .QOB files, which sort before the lower-case names,
  // and Enter opens the long one. PgDn then goes on to the second record, which row 3 shows below.
  s.run();
  EXPECT_EQ(session().current_path, s.dir() + "/" + name);
  EXPECT_EQ(record_store().records.size(), 4);
  EXPECT_EQ(module_profile().last_file_name(), name);
  EXPECT_NE(s.row(3).find("Coin 2"), std::string::npos);
}

}  // namespace
}  // namespace tolvek
