// The Defaults panel: its box follows the longest value it shows.
#include <gtest/gtest.h>

#include <string>

#include "files/defaults_panel.h"
#include "files/files_fixture.h"
#include "records/record_list.h"
#include "screen/drawing.h"

namespace tolvek {
namespace {

using DefaultsPanel = testing::FilesTest;

// Sets profile values, draws the panel and reads single cells back to find its edges. The left
// edge stays in column 16 and values start in column 24, so the right edge alone moves with the
// longest value: a value of n characters gives a width of n + 10, down to a smallest width of 22.
// The title is centred, so it moves as well.
TEST_F(DefaultsPanel, AFortyCharacterDirectoryGivesABoxOfWidthFifty) {
  const std::string directory = "/" + std::string(38, 'd') + "/";
  module_profile().set_default_directory(directory);
  show_defaults_panel(false);
  EXPECT_EQ(cell(10, 16).ch, 218);
  EXPECT_EQ(cell(10, 65).ch, 191);
  EXPECT_EQ(cell(14, 16).ch, 192);
  EXPECT_EQ(cell(14, 65).ch, 217);
  EXPECT_EQ(cell(10, 66).ch, ' ');
  EXPECT_EQ(text_at(10, 37, 8), "Defaults");
  EXPECT_EQ(text_at(11, 17, 6), "Source");
  EXPECT_EQ(text_at(11, 24, 40), directory);
  // The shaded bar runs from the label to just inside the right edge.
  EXPECT_EQ(cell(12, 23).ch, 177);
  EXPECT_EQ(cell(12, 64).ch, 177);
}

TEST_F(DefaultsPanel, ShortValuesKeepTheNarrowestBox) {
  module_profile().set_default_directory("/a/");
  show_defaults_panel(false);
  // Columns 16 to 37 make 22, and the title starts at 16 + (22 - 8) / 2 = 23.
  EXPECT_EQ(cell(10, 37).ch, 191);
  EXPECT_EQ(text_at(10, 23, 8), "Defaults");
  EXPECT_EQ(text_at(13, 17, 6), "Filter");
  EXPECT_EQ(text_at(13, 24, 9), "All Files");
}

TEST_F(DefaultsPanel, ALongLastFileNameWidensTheBox) {
  module_profile().set_last_file_name(std::string(30, 'n') + ".txt");
  show_defaults_panel(false);
  // The name has 30 + 4 = 34 characters, which puts the right edge in column 59.
  EXPECT_EQ(cell(10, 16 + 34 + 9).ch, 191);
  EXPECT_EQ(text_at(12, 24, 34), std::string(30, 'n') + ".txt");
}

TEST_F(DefaultsPanel, ShowsTheFilterByWhatItSelects) {
  struct Case {
    const char* filter;
    const char* shown;
  };
  // A leading "*." is dropped and at most three characters of the rest are shown, so "*.JPEG"
  // gives "JPE" and "*.*.TXT" gives "*.T". A filter that starts otherwise is shown as it is.
  for (const Case c : {Case{"*.*", "All Files    "}, Case{"*.TXT", "TXT          "},
                       Case{"*.", "No extensions"}, Case{"*.JPEG", "JPE          "},
                       Case{"*.*.TXT", "*.T          "}, Case{"A*.DAT", "A*.DAT       "}}) {
    // Without this the panel of the round before would still be on the screen.
    clear_work_area();
    module_profile().set_file_filter(c.filter);
    show_defaults_panel(false);
    std::string shown = text_at(13, 24, 13);
    // The shading after a short value becomes spaces, to match the padded texts of the table.
    for (char& ch : shown) ch = static_cast<unsigned char>(ch) == 177 ? ' ' : ch;
    EXPECT_EQ(shown, c.shown) << c.filter;
  }
}

TEST_F(DefaultsPanel, NamesTheLastFileOrTheLoadedOne) {
  module_profile().set_last_file_name("COINS.TXT");
  show_defaults_panel(false);
  // The literal is split because "\xB1C" would be read as one longer hexadecimal escape.
  EXPECT_EQ(text_at(12, 17, 16),
            "Last  \xB1"
            "COINS.TXT");
  show_defaults_panel(/*records_loaded=*/true);
  EXPECT_EQ(text_at(12, 17, 16),
            "File  \xB1"
            "COINS.TXT");
}

}  // namespace
}  // namespace tolvek
