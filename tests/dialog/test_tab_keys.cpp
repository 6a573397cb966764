// Tab stops set on the ruler (Shift-F2) and put back (Shift-F1).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog/dialog_fixture.h"
#include "dialog/line_editor.h"
#include "dialog/tab_keys.h"
#include "os/control_codes.h"
#include "os/module_profile.h"
#include "screen/screen_settings.h"
#include "support/arrivals.h"

namespace tolvek::testing {
namespace {

constexpr int SETUP = 85;
constexpr int RESET = 84;

class TabKeys : public DialogTest {
 protected:
  // Adds stops without removing those already set. An entry holds its own column number, and zero
  // means no stop.
  static void set_stops(const std::vector<int>& columns) {
    for (const int c : columns) module_profile().set_tab_stop(c, static_cast<int16_t>(c));
  }
  // Lists the columns with a stop in rising order and checks on the way that each entry names its
  // own column.
  static std::vector<int> stops() {
    std::vector<int> columns;
    for (int c = 0; c < 80; ++c) {
      const int16_t entry = module_profile().tab_stop(c);
      if (entry != 0) {
        EXPECT_EQ(entry, c) << "an entry holds its own column";
        columns.push_back(c);
      }
    }
    return columns;
  }
};

// 3, 12 and 71 go and 8 to 64 are set. The 72 in the result was there before: reset itself sets
// nothing past 64, as the next test shows.
TEST_F(TabKeys, ResetPutsBackEveryEighthColumnAndKeepsColumns72On) {
  set_stops({3, 12, 71, 72, 75, 79});
  EXPECT_TRUE(setup_tab_keys(RESET));
  EXPECT_EQ(stops(), (std::vector<int>{8, 16, 24, 32, 40, 48, 56, 64, 72, 75, 79}));
}

TEST_F(TabKeys, ShiftF1InAFieldResets) {
  set_stops({5, 77});
  std::string text = "abc";
  keys("S-F1");
  // The reset does not return to the field: edit_line is left for the main menu, which carries the
  // message.
  EXPECT_EQ(arrival_of([&] { edit_line(text, 20, 5, 10, 0); }), main_menu_with(MessageId::tab_keys_reset));
  EXPECT_EQ(stops(), (std::vector<int>{8, 16, 24, 32, 40, 48, 56, 64, 77}));
}

TEST_F(TabKeys, SetupShowsTheStopsOnARuler) {
  set_stops({5, 40, 74});
  keys("S-F2");
  std::string text;
  // The keys run out while the ruler is still being edited, so it can be read from the screen.
  EXPECT_THROW(edit_line(text, 20, 5, 10, 0), KeyScriptEnded);
  EXPECT_EQ(text_at(0, 37, 14), "Tab-Keys Setup");
  EXPECT_EQ(cell(0, 37).attr, entry_attribute(ENTRY_MESSAGE));
  EXPECT_EQ(text_at(23, 2, 21), "Set Desired Tab Stops");
  // Ruler position c is screen column 3 + c, 77 positions to the screen's edge.
  const char blank = static_cast<char>(screen_settings().character(ENTRY_LABEL));
  std::string ruler(77, blank);
  for (const size_t c : {5, 40, 74}) ruler[c] = 'T';
  EXPECT_EQ(row(24).substr(3), ruler);
  EXPECT_EQ(cell(24, 3 + 5).attr, entry_attribute(ENTRY_DATA));
}

TEST_F(TabKeys, SetupThenEnterKeepsTheStops) {
  // 71 is the last column taken from the ruler. 78 lies past its 77 positions, 0 to 76, and must
  // survive all the same.
  set_stops({5, 40, 71, 74, 78});
  keys("Enter");
  EXPECT_TRUE(setup_tab_keys(SETUP));
  EXPECT_EQ(stops(), (std::vector<int>{5, 40, 71, 74, 78}));
}

TEST_F(TabKeys, SetupThenEscLeavesTheStopsForTheMainMenu) {
  set_stops({5, 40});
  keys("Home T Esc");
  // False tells the caller that the ruler was left with Esc and nothing was stored.
  EXPECT_FALSE(setup_tab_keys(SETUP));
  EXPECT_EQ(stops(), (std::vector<int>{5, 40}));
}

TEST_F(TabKeys, TypedMarksAreStoredForColumns1To71Only) {
  set_stops({8, 16});
  // T at 0 (never a stop) and 20; a space over 8, a lower-case t over 16;
  // T at 74 is shown but not stored.
  keys("T Right Right Right Right Right Right Right Space");
  keys("Right Right Right Right Right Right Right t");
  keys("Right Right Right T");
  // End goes to position 77, just past the ruler, and three Lefts lead back to 74.
  keys("End Left Left Left T Enter");
  EXPECT_TRUE(setup_tab_keys(SETUP));
  EXPECT_EQ(stops(), (std::vector<int>{20}));
}

TEST_F(TabKeys, PositionsCutFromTheRulerAreNoStops) {
  set_stops({8, 16, 48, 76});
  // Ten Rights put the cut at position 10: 8 lies before it and stays, 16 and 48 are lost, and 76
  // stays because columns from 72 on are not stored from the ruler.
  keys("Right Right Right Right Right Right Right Right Right Right S-F9 Enter");
  EXPECT_TRUE(setup_tab_keys(SETUP));
  EXPECT_EQ(stops(), (std::vector<int>{8, 76}));

  // Carries on from the stops left above. Shift-F10 empties the whole ruler, so 8 goes too.
  keys("S-F10 Enter");
  EXPECT_TRUE(setup_tab_keys(SETUP));
  EXPECT_EQ(stops(), (std::vector<int>{76}));
}

}  // namespace
}  // namespace tolvek::testing
