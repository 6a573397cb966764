// The family's pager, on three pages that note each time they are drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "family/common/pager.h"
#include "family_run.h"
#include "shown_screen.h"

namespace tolvek {
namespace {

using testing::FamilyRun;

// Runs the family's pager inside a small program of three pages and checks which pages it draws,
// in which order, and what rows 0 and 23 say. The program's run function is given nothing but
// arguments, so the log of drawn pages and the choice of page_for pass through these two globals,
// which a test must set before it runs the program. Pages count from 0 here and from 1 on the
// screen.
std::vector<int> drawn;
bool turns_by_character = false;

// 'b' turns to the second page, '9' past the last, any other character stays.
int page_for(char character, int shown) {
  if (character == 'b') return 1;
  if (character == '9') return 9;
  return shown;
}

void run_three_pages(const family::Arguments&) {
  family::Pager pager{
      .pages = 3,
      .status = [](int page) { return "PAGE " + std::to_string(page + 1); },
      .draw = [](int page) { drawn.push_back(page); },
      .page_for_character = {},
  };
  // Otherwise the function stays empty, which tests a pager that has no pages for characters.
  if (turns_by_character) pager.page_for_character = page_for;
  family::run_pager(pager);
}

const family::FamilyProgram THREE_PAGES = {
    .name = "PAGES",
    .title = "PAGES",
    .usage = "",
    .help = {"Three pages."},
    .check_arguments = family::no_arguments,
    .run = run_three_pages,
};

struct Turn {
  const char* name;
  const char* keys;  // Esc follows
  bool by_character;
  std::vector<int> drawn;
};

void PrintTo(const Turn& turn, std::ostream* out) { *out << turn.name; }

// The lists begin with 0 because the first page is drawn before a key is read. A key that cannot
// turn further still draws: three PgDn from page 0 give 1, 2, 2. After F1, the x only closes the
// help, and page 0 is drawn again. Page 9 from page_for is held at 2, the last. Esc draws nothing.
const Turn TURNS[] = {
    {"NextStopsAtTheLast", "PgDn PgDn PgDn", false, {0, 1, 2, 2}},
    {"EnterSpaceDownAndRightTurnOn", "Enter Space Up Down Right", false, {0, 1, 2, 1, 2, 2}},
    {"BackStopsAtTheFirst", "End PgUp Up Left", false, {0, 2, 1, 0, 0}},
    {"HomeAndEnd", "End Home", false, {0, 2, 0}},
    {"HelpWaitsForAKeyAndComesBack", "F1 x", false, {0, 0}},
    {"CharactersDoNothingWithoutAPageForThem", "b", false, {0, 0}},
    {"ACharacterTurnsToItsPage", "b x", true, {0, 1, 1}},
    {"APagePastTheLastIsTheLast", "9", true, {0, 2}},
};

class PagerTurns : public ::testing::TestWithParam<Turn> {};

TEST_P(PagerTurns, ToThePagesTheKeysSay) {
  const Turn& turn = GetParam();
  // The log still holds the pages of the test that ran before in this process.
  drawn.clear();
  turns_by_character = turn.by_character;
  FamilyRun r;
  r.keys(turn.keys).keys("Esc");
  EXPECT_EQ(r.run(THREE_PAGES).status, 0);
  EXPECT_EQ(drawn, turn.drawn);
}

INSTANTIATE_TEST_SUITE_P(Keys, PagerTurns, ::testing::ValuesIn(TURNS),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(Pager, RowsZeroAndTwentyThreeSayWhichPage) {
  drawn.clear();
  turns_by_character = false;
  FamilyRun r;
  std::string first, second;
  testing::keep_screen(r.console, first);
  r.keys("PgDn");
  // Queued after PgDn, so it keeps the second page, while the first capture precedes any key.
  testing::keep_screen(r.console, second);
  r.keys("Esc");
  ASSERT_EQ(r.run(THREE_PAGES).status, 0);
  const auto row = [](const std::string& screen, int n) {
    return screen.substr(static_cast<size_t>(n) * (SCREEN_COLUMNS + 1), SCREEN_COLUMNS);
  };
  EXPECT_NE(row(first, 0).find("PAGE 1"), std::string::npos) << row(first, 0);
  // The page number must begin exactly in column 2, whereas the title may stand anywhere in row 0.
  EXPECT_EQ(row(first, 23).find("Page 1 of 3"), 2u) << row(first, 23);
  EXPECT_NE(row(second, 0).find("PAGE 2"), std::string::npos) << row(second, 0);
  EXPECT_EQ(row(second, 23).find("Page 2 of 3"), 2u) << row(second, 23);
  EXPECT_NE(row(second, 23).find("Esc = Leave"), std::string::npos) << row(second, 23);
}

}  // namespace
}  // namespace tolvek
