// QODISK: the files a folder lists through a filter, their total and order,
// the folder's disk, and what it says of a folder it cannot list.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <string>

#include "family/common/sizes.h"
#include "family/qodisk/disk_listing.h"
#include "family/qodisk/disk_screen.h"
#include "family_run.h"
#include "screen/screen_settings.h"
#include "shown_screen.h"
#include "support/as_user.h"

namespace tolvek {
namespace {

using testing::FamilyRun;

// Tests QODISK at two levels: the listing, sorting and size functions called directly, and the
// whole program run on scripted keys with its screen kept and searched. The files lie in the
// folder of the test's own FamilyRun. list_files reports a failure as text in error, which is
// empty when all went well, while the program shows the reason on its screen and still ends with
// status 0. names_of reduces a listing to names, so that one comparison covers both content and
// order.
std::vector<std::string> names_of(const std::vector<family::FileEntry>& files) {
  std::vector<std::string> names;
  for (const auto& f : files) names.push_back(f.name);
  return names;
}

void write_dated(const FamilyRun& r, const std::string& name, size_t size, std::time_t when) {
  r.files.write_file(name, std::string(size, 'x'));
  // Sets access and modification time alike. Files written one after another could otherwise carry
  // nearly the same time and give the sort by date nothing to tell them apart.
  const utimbuf times{when, when};
  ASSERT_EQ(::utime(r.files.path(name).c_str(), &times), 0);
}

TEST(Qodisk, TwoHundredFilesAreListedWithTheirTotal) {
  FamilyRun r;
  ::mkdir(r.files.path("many").c_str(), 0755);
  uint64_t total = 0;
  for (int i = 1; i <= 200; ++i) {
    // Sizes run 3, 6, 9 up to 600, so the total is 3 * 20,100 = 60,300 bytes, and the screen must
    // say "200 files, 60,300 bytes".
    r.files.write_file("many/F" + std::to_string(i) + ".TXT", std::string(static_cast<size_t>(i * 3), 'x'));
    total += static_cast<uint64_t>(i * 3);
  }
  r.files.write_file("many/NOTES.DOC", "left out");
  ::mkdir(r.files.path("many/SUB.TXT").c_str(), 0755);  // a folder is no file
  // The folder goes in without a closing slash and comes back with one; the filter in small
  // letters must still match .TXT.
  const family::Listing listing = family::list_files(r.files.path("many"), "*.txt");
  EXPECT_EQ(listing.error, "");
  ASSERT_EQ(listing.files.size(), 200u);
  EXPECT_EQ(family::total_size(listing.files), total);
  EXPECT_EQ(listing.folder, r.files.path("many") + "/");

  std::string seen;
  testing::keep_screen(r.console, seen);
  r.keys("Esc");
  EXPECT_EQ(r.run(family::QODISK, {r.files.path("many") + "/", "*.TXT", "F150.TXT"}).status, 0);
  EXPECT_NE(seen.find("200 files, " + family::grouped(total) + " bytes"), std::string::npos) << seen;
  EXPECT_NE(seen.find("F150.TXT"), std::string::npos) << seen;  // the preselected file is on the page
  EXPECT_NE(seen.find("Disk "), std::string::npos) << seen;
}

struct Filtered {
  const char* filter;
  std::vector<std::string> names;
};

class FilterLists : public ::testing::TestWithParam<Filtered> {};

TEST_P(FilterLists, TheFilesThePickerWould) {
  FamilyRun r;
  for (const char* name : {"A.TXT", "b.txt", "AB.TXT", "README", "c.csv"}) r.files.write_file(name, "1");
  EXPECT_EQ(names_of(family::list_files(r.files.dir(), GetParam().filter).files), GetParam().names);
}

// The lists are in order regardless of case, which puts b.txt before README. "*.*" and an empty
// filter also take README, which has no dot, while "*." takes nothing but names without one.
// "?.txt" leaves AB.TXT out because ? stands for a single character.
INSTANTIATE_TEST_SUITE_P(
    Wildcards, FilterLists,
    ::testing::Values(Filtered{"*.TXT", {"A.TXT", "AB.TXT", "b.txt"}}, Filtered{"?.txt", {"A.TXT", "b.txt"}},
                      Filtered{"*.*", {"A.TXT", "AB.TXT", "b.txt", "c.csv", "README"}},
                      Filtered{"", {"A.TXT", "AB.TXT", "b.txt", "c.csv", "README"}},
                      Filtered{"*.", {"README"}}, Filtered{"*.doc", {}}));

TEST(Qodisk, SortsByNameSizeAndDateEitherWay) {
  FamilyRun r;
  // Size and date run against each other: a is the smallest and newest, b the largest and oldest,
  // with C between them in both. The last argument of sort_files turns the order round.
  write_dated(r, "b", 30, 1000);
  write_dated(r, "a", 10, 3000);
  write_dated(r, "C", 20, 2000);
  std::vector<family::FileEntry> files = family::list_files(r.files.dir(), "").files;
  EXPECT_EQ(names_of(files), (std::vector<std::string>{"a", "b", "C"}));
  family::sort_files(files, family::SortOrder::size, false);
  EXPECT_EQ(names_of(files), (std::vector<std::string>{"a", "C", "b"}));
  family::sort_files(files, family::SortOrder::date, true);
  EXPECT_EQ(names_of(files), (std::vector<std::string>{"a", "C", "b"}));
  // The sort before this one expects the order the list already had, so this is the one that shows
  // that dates are really compared.
  family::sort_files(files, family::SortOrder::date, false);
  EXPECT_EQ(names_of(files), (std::vector<std::string>{"b", "C", "a"}));
  family::sort_files(files, family::SortOrder::name, true);
  EXPECT_EQ(names_of(files), (std::vector<std::string>{"C", "b", "a"}));
}

TEST(Qodisk, TheLastFileIsFoundInEitherCase) {
  // Two names differ in case alone. The exact spelling wins, so "B.TXT" is at 2; without one the
  // first match in either case counts, so "b.TXT" is at 1. A missing or empty name gives 0, the
  // same as a match on the first file.
  const std::vector<family::FileEntry> files = {{"A.TXT", 0, 0}, {"b.txt", 0, 0}, {"B.TXT", 0, 0}};
  EXPECT_EQ(family::position_of(files, "B.TXT"), 2u);
  EXPECT_EQ(family::position_of(files, "a.txt"), 0u);
  EXPECT_EQ(family::position_of(files, "b.TXT"), 1u);
  EXPECT_EQ(family::position_of(files, "GONE.TXT"), 0u);
  EXPECT_EQ(family::position_of(files, ""), 0u);
}

struct Unlisted {
  const char* folder;  // inside the test's directory
  const char* filter;
  const char* says;
};

class CannotList : public ::testing::TestWithParam<Unlisted> {};

// Tolvek does not pause after a family program, so the reason is on the
// screen; the program still ends well and keeps every byte of QOVIEW.QOB
// but its own run-log line.
TEST_P(CannotList, SaysWhyOnTheScreenAndKeepsTheSettings) {
  FamilyRun r;
  r.files.write_file("FILE.TXT", "not a folder");
  // One repeated byte fills the whole file, so a stray write of anything else shows up in the
  // comparison.
  std::string before(ScreenSettings::SIZE, '\x41');
  before[ScreenSettings::RUN_LOG_COUNT] = 2;
  before[ScreenSettings::RUN_LOG_COUNT + 1] = 0;
  r.files.write_file("QOVIEW.QOB", before);
  std::string seen;
  testing::keep_screen(r.console, seen);
  r.keys("Esc");
  const std::string folder = r.files.path(GetParam().folder);
  EXPECT_EQ(r.run(family::QODISK, {folder, GetParam().filter, "X.TXT"}).status, 0);
  EXPECT_NE(seen.find(GetParam().says), std::string::npos) << seen;
  const std::string after = r.files.read_file("QOVIEW.QOB");
  ASSERT_EQ(after.size(), before.size());
  // Everything in front of the new log line must be unchanged; the line itself begins with the
  // program's name.
  EXPECT_EQ(after.substr(0, ScreenSettings::RUN_LOG + 3 * ScreenSettings::RUN_LOG_SLOT),
            before.substr(0, ScreenSettings::RUN_LOG + 3 * ScreenSettings::RUN_LOG_SLOT));
  EXPECT_EQ(after.substr(ScreenSettings::RUN_LOG + 3 * ScreenSettings::RUN_LOG_SLOT, 6), "QODISK");
}

// The last row is no failure: an empty filter lists all files, and the screen says so.
INSTANTIATE_TEST_SUITE_P(Folders, CannotList,
                         ::testing::Values(Unlisted{"GONE", "*.TXT", "No folder "},
                                           Unlisted{"FILE.TXT", "*.TXT", "FILE.TXT/ is not a folder"},
                                           Unlisted{".", "../*.TXT", "The filter ../*.TXT is a path"},
                                           Unlisted{".", "", "No filter given: all files (*.*)"}));

TEST(QodiskAsUser, AFolderThatCannotBeReadIsNamed) {
  // Permission bits do not keep root from reading a folder, so the error could not come up.
  if (testing::runs_as_root()) GTEST_SKIP() << "root reads every folder";
  FamilyRun r;
  ::mkdir(r.files.path("SHUT").c_str(), 0);
  // Taken while the folder is shut; its mode is set back before the checks, so that a failing
  // check does not leave it shut.
  const family::Listing listing = family::list_files(r.files.path("SHUT"), "*.*");
  ::chmod(r.files.path("SHUT").c_str(), 0755);
  EXPECT_EQ(listing.error, "Cannot read " + r.files.path("SHUT") + "/: Permission denied");
  EXPECT_TRUE(listing.files.empty());
}

TEST(Qodisk, AnEmptyFolderArgumentIsTheCurrentFolder) {
  FamilyRun r;
  r.files.write_file("HERE.TXT", "12345");
  // Relies on the FamilyRun's folder being the current one, since HERE.TXT is written there and no
  // folder is named.
  const family::Listing listing = family::list_files("", "");
  EXPECT_EQ(listing.error, "");
  EXPECT_EQ(names_of(listing.files), (std::vector<std::string>{"HERE.TXT"}));
  EXPECT_EQ(family::total_size(listing.files), 5u);
}

TEST(Qodisk, TakesThreeArgumentsAtMost) {
  // An empty answer means accepted. Empty strings count as arguments given, so three of them are
  // still within the limit.
  EXPECT_EQ(family::QODISK.check_arguments({"", "", ""}), "");
  EXPECT_NE(family::QODISK.check_arguments({"a", "b", "c", "d"}).find("three arguments at most"), std::string::npos);
}

TEST(Qodisk, SizesReadAsPeopleSayThem) {
  EXPECT_EQ(family::grouped(0), "0");
  EXPECT_EQ(family::grouped(1234567), "1,234,567");
  EXPECT_EQ(family::grouped(123456), "123,456");
  EXPECT_EQ(family::size_text(1023), "1023 B");
  EXPECT_EQ(family::size_text(1536), "1.5 KB");
  // One byte short of 1 MB: in KB it would round to 1024.0, so the text has to move on to the next
  // unit.
  EXPECT_EQ(family::size_text(1048575), "1.0 MB");
  // The ull suffix is needed, since 5 << 30 does not fit in a 32-bit int.
  EXPECT_EQ(family::size_text(5ull << 30), "5.0 GB");
  EXPECT_EQ(family::percent(1, 3), "33%");
  // A total of 0 must not lead to a division by zero.
  EXPECT_EQ(family::percent(0, 0), "0%");
}

}  // namespace
}  // namespace tolvek
