// What the family's screens share: numbers with a comma every three digits,
// one frame, key bars that end with a key and what it does, and columns
// that line up.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cctype>
#include <cstdint>
#include <ostream>
#include <string>

#include "family/common/sizes.h"
#include "family/qodisk/disk_screen.h"
#include "family/qofile/file_utility.h"
#include "family/qomath/calculator_screen.h"
#include "family/qoview/colour_editor.h"
#include "family_run.h"
#include "screen/screen_settings.h"
#include "shown_screen.h"

namespace tolvek {
namespace {

using testing::FamilyRun;

// Checks the grouping of digits on its own, then runs family programs on scripted keys and
// compares cells of the screen they showed. A capture is queued among the keys, so its place in
// that order decides which screen is kept. FamilyScreen::run does this for the suites derived from
// it and leaves the text in seen_, from which row() cuts one line.
struct Grouped {
  uint64_t n;
  const char* text;
};

class NumbersShown : public ::testing::TestWithParam<Grouped> {};

TEST_P(NumbersShown, TakeACommaEveryThreeDigits) { EXPECT_EQ(family::grouped(GetParam().n), GetParam().text); }

// 999 and 1000 stand on either side of the first comma, and 1000001 shows that zeros inside a
// group are kept. The largest value has 20 digits, so it starts with a group of two and takes six
// commas.
INSTANTIATE_TEST_SUITE_P(
    Family, NumbersShown,
    ::testing::Values(Grouped{0, "0"}, Grouped{7, "7"}, Grouped{999, "999"}, Grouped{1000, "1,000"},
                      Grouped{5848, "5,848"}, Grouped{99999, "99,999"}, Grouped{100000, "100,000"},
                      Grouped{1000001, "1,000,001"},
                      Grouped{UINT64_MAX, "18,446,744,073,709,551,615"}));

std::string list_folder(const FamilyRun& r) { return r.files.dir() + "/list/"; }

// A folder with one file of 5848 bytes.
void make_list_folder(const FamilyRun& r) {
  ASSERT_EQ(::mkdir(r.files.path("list").c_str(), 0755), 0);
  // Four digits are the fewest that take a comma: FileList looks for 5,848 and for no plain 5848.
  r.files.write_file("list/COINS.TXT", std::string(5848, 'x'));
}

struct ShownScreen {
  const char* name;
  const family::FamilyProgram* program;
  bool lists_files;  // given the list folder, its filter and file
  int frame_top;     // the frame's top row
};

// GoogleTest finds this by argument type and prints the name instead of the bytes of the struct.
void PrintTo(const ShownScreen& shown, std::ostream* out) { *out << shown.name; }

const ShownScreen QOMATH_SCREEN{"Qomath", &family::QOMATH, false, 1};
const ShownScreen QODISK_SCREEN{"Qodisk", &family::QODISK, true, 3};
const ShownScreen QOFILE_SCREEN{"Qofile", &family::QOFILE, true, 1};
// The Frame suite leaves QOVIEW out, so its frame_top is not read.
const ShownScreen QOVIEW_SCREEN{"Qoview", &family::QOVIEW, false, 0};

std::string screen_name(const ::testing::TestParamInfo<ShownScreen>& shown) { return shown.param.name; }

class FamilyScreen : public ::testing::TestWithParam<ShownScreen> {
 protected:
  // Filled while the program runs, not when the capture is queued; rows are SCREEN_COLUMNS
  // characters and a line end.
  std::string seen_;

  // A test must call this before row(): with seen_ empty, substr throws for any row after row 0.
  void run() {
    FamilyRun r;
    make_list_folder(r);
    testing::keep_screen(r.console, seen_);
    r.keys("Esc");
    const family::Arguments arguments =
        GetParam().lists_files ? family::Arguments{list_folder(r), "*.TXT", "COINS.TXT"} : family::Arguments{};
    ASSERT_EQ(r.run(*GetParam().program, arguments).status, 0);
  }
  // The + 1 steps over the line end: with 80 columns, row 23 starts at 23 * 81 = 1863.
  std::string row(int r) const { return seen_.substr(static_cast<size_t>(r) * (SCREEN_COLUMNS + 1), SCREEN_COLUMNS); }
};

class KeyBar : public FamilyScreen {};

TEST_P(KeyBar, EndsWithEscAndWhatItDoes) {
  run();
  const std::string bar = row(23);
  const char fill = static_cast<char>(screen_settings().character(ENTRY_MENU));
  // The last cell that is not fill, thus the end of the last key's text; npos means a bar of
  // nothing but fill.
  const size_t end = bar.find_last_not_of(fill);
  ASSERT_NE(end, std::string::npos) << bar;
  EXPECT_EQ(bar.substr(0, 2), std::string(2, fill)) << bar;
  const std::string last_key = "Esc = Leave";
  // Keeps the unsigned subtraction below from wrapping round when the text is shorter than the key
  // looked for.
  ASSERT_GE(end + 1, last_key.size()) << bar;
  EXPECT_EQ(bar.substr(end + 1 - last_key.size(), last_key.size()), last_key) << bar;
  EXPECT_GE(bar.size() - end - 1, 2u) << "no fill after the last key: " << bar;
}

INSTANTIATE_TEST_SUITE_P(Programs, KeyBar,
                         ::testing::Values(QOMATH_SCREEN, QODISK_SCREEN, QOFILE_SCREEN, QOVIEW_SCREEN), screen_name);

class Frame : public FamilyScreen {};

TEST_P(Frame, SpansColumnsOneToSeventyEight) {
  run();
  const std::string top = row(GetParam().frame_top);
  // The casts matter where char is signed: the string then holds negative values, which never
  // equal the int 0xDA.
  const char corner_left = static_cast<char>(0xDA), corner_right = static_cast<char>(0xBF);
  EXPECT_EQ(top[1], corner_left) << top;
  EXPECT_EQ(top[78], corner_right) << top;
}

INSTANTIATE_TEST_SUITE_P(Programs, Frame, ::testing::Values(QOMATH_SCREEN, QODISK_SCREEN, QOFILE_SCREEN),
                         screen_name);

class FileList : public FamilyScreen {};

TEST_P(FileList, ShowsASizeWithCommas) {
  run();
  // The blanks on both sides keep a longer number, such as 15,848, from passing.
  EXPECT_NE(seen_.find(" 5,848 "), std::string::npos) << seen_;
  EXPECT_EQ(seen_.find("5848"), std::string::npos) << seen_;
}

INSTANTIATE_TEST_SUITE_P(Programs, FileList, ::testing::Values(QODISK_SCREEN, QOFILE_SCREEN), screen_name);

struct Viewed {
  int lines;
  const char* says;
};

class QofileViewer : public ::testing::TestWithParam<Viewed> {};

// 1,008 records of 18 lines are a collection; 1,200 lines are no whole
// number of records, so they show as text.
TEST_P(QofileViewer, CountsWithCommas) {
  FamilyRun r;
  ASSERT_EQ(::mkdir(r.files.path("list").c_str(), 0755), 0);
  std::string text;
  for (int i = 0; i < GetParam().lines; ++i) text += "x\n";
  r.files.write_file("list/LONG.TXT", text);
  std::string seen;
  r.keys("Enter");
  // Queued after Enter, so it keeps the viewer and not the list; of the two Escs that follow, one
  // leaves the viewer and one the program.
  testing::keep_screen(r.console, seen);
  r.keys("Esc Esc");
  ASSERT_EQ(r.run(family::QOFILE, {list_folder(r), "*.TXT", "LONG.TXT"}).status, 0);
  EXPECT_NE(seen.find(GetParam().says), std::string::npos) << seen;
}

INSTANTIATE_TEST_SUITE_P(Counts, QofileViewer,
                         ::testing::Values(Viewed{1008 * 18, " Record 1 of 1,008 "},
                                           Viewed{1200, " Lines 1-20 of 1,200 "}));

// isdigit is undefined for negative values, and screen bytes above 127 can be negative as char.
bool digit_at(const std::string& row, size_t column) {
  return std::isdigit(static_cast<unsigned char>(row[column])) != 0;
}

// Colour numbers of one or two digits end in the same column, and the
// names after them begin in the same column.
TEST(FamilyScreen, QoviewColumnsLineUp) {
  FamilyRun r;
  std::string seen;
  testing::keep_screen(r.console, seen);
  r.keys("Esc");
  ASSERT_EQ(r.run(family::QOVIEW).status, 0);
  const auto row = [&](int n) { return seen.substr(static_cast<size_t>(n) * (SCREEN_COLUMNS + 1), SCREEN_COLUMNS); };
  EXPECT_EQ(row(2).find("Fore"), 20u) << row(2);
  EXPECT_EQ(row(2).find("Back"), 30u) << row(2);
  for (int n = 3; n <= 10; ++n) {
    const std::string entry = row(n);
    // For the column at 20, the number ends in 21, 22 is blank and the name starts in 23. Cell 20
    // itself is not checked, as it holds a digit only for numbers of two digits.
    for (const size_t cell : {20u, 30u}) {
      EXPECT_TRUE(digit_at(entry, cell + 1)) << entry;
      EXPECT_EQ(entry[cell + 2], ' ') << entry;
      EXPECT_TRUE(std::isupper(static_cast<unsigned char>(entry[cell + 3]))) << entry;
    }
  }
  EXPECT_EQ(row(12).find("Character"), 20u) << row(12);
  for (int n = 13; n <= 19; ++n) {
    const std::string slot = row(n);
    // Code 32 fills columns 24 and 25, and 196 also takes 23, so only the two cells that both use
    // are checked.
    EXPECT_TRUE(digit_at(slot, 24) && digit_at(slot, 25)) << slot;  // a code, 32 or 196, ends in column 25
    EXPECT_EQ(slot[26], ' ') << slot;
  }
}

}  // namespace
}  // namespace tolvek
