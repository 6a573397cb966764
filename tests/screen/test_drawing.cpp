/*
 * Checks the drawing functions by what they leave on the screen: a test usually fills every cell
 * with a known mark, makes a drawing call and reads cells back, both in the expected area and just
 * outside it. Many calls name an entry of the screen settings, and the expected characters and
 * attributes are mostly looked up there too, so a setting has to be changed before the call that
 * draws with it. The calls share one screen and cursor, which is why some tests also check where
 * the cursor is left.
 */
#include "screen/drawing.h"

#include <gtest/gtest.h>

#include <string>

#include "dialog/dialog_fixture.h"
#include "screen/screen_settings.h"
#include "screen/video.h"

namespace tolvek {
namespace {

using testing::DialogTest;

// Several expected texts spell this mark as a literal x, so the two have to change together.
constexpr uint8_t MARK = 'x';

class Drawing : public DialogTest {
 protected:
  // Every cell holds MARK in attribute 0x07, so untouched cells stand out.
  static void fill_with_marks() {
    for (int r = 0; r < SCREEN_ROWS; ++r) {
      set_foreground(7);
      set_background(0);
      set_cursor(static_cast<uint8_t>(r), 0);
      write_string(std::string(SCREEN_COLUMNS, static_cast<char>(MARK)));
    }
  }
  static uint8_t character_of(int entry) { return screen_settings().character(entry); }
};

// The text is asked for at row and column; the bar expected is bar_first to bar_last, both
// included, on bar_row, which need not be the text's row.
struct BarCase {
  const char* name;
  int entry, row, column;
  int bar_row, bar_first, bar_last;
};

class PutBarText : public Drawing, public ::testing::WithParamInterface<BarCase> {};

TEST_P(PutBarText, RepaintsTheEntrysBarThenWritesTheText) {
  const BarCase& c = GetParam();
  fill_with_marks();
  put_bar_text("AB", c.row, c.column, c.entry);

  const uint8_t bar = character_of(c.entry);
  for (int col = 0; col < SCREEN_COLUMNS; ++col) {
    const bool in_bar = col >= c.bar_first && col <= c.bar_last;
    // The two text cells are checked after the loop. In the help line case the text is on row 10
    // and the bar on row 24, so no cell is skipped.
    const bool in_text = c.row == c.bar_row && (col == c.column || col == c.column + 1);
    if (in_text) continue;
    const Cell expected = in_bar ? Cell{bar, entry_attribute(c.entry)} : Cell{MARK, 0x07};
    EXPECT_EQ(cell(c.bar_row, col), expected) << "column " << col;
  }
  EXPECT_EQ(text_at(c.row, c.column, 2), "AB");
  // The text takes the entry's colours even off its bar: the title at column 39 lies past a bar
  // that ends at 28.
  EXPECT_EQ(cell(c.row, c.column).attr, entry_attribute(c.entry));
}

// Columns 39 and 40 are the two sides of the step at which a title's bar moves from columns 1 to
// 28 over to 60 to 77.
INSTANTIATE_TEST_SUITE_P(
    Bars, PutBarText,
    ::testing::Values(BarCase{"TitleLeftOfColumn40", ENTRY_TITLE, 0, 39, 0, 1, 28},
                      BarCase{"TitleFromColumn40", ENTRY_TITLE, 0, 40, 0, 60, 77},
                      BarCase{"Message", ENTRY_MESSAGE, 0, 38, 0, 29, 60},
                      BarCase{"HelpLineWhateverTheTextRow", ENTRY_HELP, 10, 5, 24, 1, 78},
                      BarCase{"Backdrop", ENTRY_BACKDROP, 0, 3, 0, 1, 78}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(Drawing, BarTextIsNotCutAtTheBarsEnd) {
  fill_with_marks();
  const std::string title = "A title of thirty-one letters.";
  put_bar_text(title, 0, 2, ENTRY_TITLE);
  EXPECT_EQ(text_at(0, 2, title.size()), title);
  EXPECT_EQ(cell(0, 29).attr, entry_attribute(ENTRY_TITLE));
  EXPECT_EQ(cell(0, 2 + static_cast<int>(title.size())).ch, MARK);
}

TEST_F(Drawing, PutTextUsesTheEntrysColoursAndClipsAtTheRightEdge) {
  fill_with_marks();
  put_text("ABCDE", 3, 77, ENTRY_LABEL);
  EXPECT_EQ(text_at(3, 77, 3), "ABC");
  EXPECT_EQ(cell(3, 77).attr, entry_attribute(ENTRY_LABEL));
  EXPECT_EQ(text_at(4, 0, 2), "xx");
}

TEST_F(Drawing, ReversedTextMasksABrightForegroundIntoTheBackground) {
  ASSERT_EQ(screen_settings().foreground(ENTRY_DATA), 15);
  ASSERT_EQ(screen_settings().background(ENTRY_DATA), 1);
  // An attribute has three background bits below the blink bit, so 15 is cut to 15 & 7 = 7 and the
  // result is 0x71; uncut it would be 0xF1, which blinks.
  put_text_reversed("R", 5, 5, ENTRY_DATA);
  EXPECT_EQ(cell(5, 5), (Cell{'R', 0x71}));
}

TEST_F(Drawing, FillsAreRunsOfOneCharacter) {
  fill_with_marks();
  fill_span(2, 10, 4, ENTRY_MENU);
  fill_chars(3, 10, '*', 3);
  EXPECT_EQ(text_at(2, 9, 6), "x" + std::string(4, static_cast<char>(character_of(ENTRY_MENU))) + "x");
  EXPECT_EQ(cell(2, 10).attr, entry_attribute(ENTRY_MENU));
  EXPECT_EQ(text_at(3, 9, 5), "x***x");
  // fill_chars always draws in the frame entry.
  EXPECT_EQ(cell(3, 10).attr, entry_attribute(ENTRY_FRAME));
}

TEST_F(Drawing, EmptyFillSpanWritesNothingButPlacesTheCursor) {
  fill_with_marks();
  fill_span(7, 12, 0, ENTRY_MENU);
  EXPECT_EQ(text_at(7, 0, 80), std::string(80, 'x'));
  EXPECT_EQ(display_cursor().row, 7);
  EXPECT_EQ(display_cursor().column, 12);
}

// Runs longer than a window is wide, and runs of NUL, which ends a text.
TEST_F(Drawing, ALongFillStopsAtTheEdgeAndANulFillWritesNothing) {
  fill_with_marks();
  // Ten cells are left from column 70, and the other 290 are dropped without wrapping. After a
  // fill up to the edge the cursor is not shown.
  fill_span(4, 70, 300, ENTRY_MENU);
  EXPECT_EQ(text_at(4, 69, 11), "x" + std::string(10, static_cast<char>(character_of(ENTRY_MENU))));
  EXPECT_EQ(text_at(5, 0, 80), std::string(80, 'x'));
  EXPECT_FALSE(display_cursor().visible);
  fill_chars(3, 10, '\0', 5);
  EXPECT_EQ(text_at(3, 0, 80), std::string(80, 'x'));
  EXPECT_EQ(display_cursor().row, 3);
  EXPECT_EQ(display_cursor().column, 10);
}

struct FrameCase {
  // The value set for the frame entry; it selects the family and is itself the top piece in every
  // case here.
  uint8_t frame;
  // top-left, top, top-right, left, right, bottom-left, bottom, bottom-right
  uint8_t pieces[8];
};

class DrawBox : public Drawing, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(DrawBox, DrawsTheFrameFamilyAndLeavesTheInsideAlone) {
  const FrameCase& c = GetParam();
  screen_settings().set_slot_value(ENTRY_FRAME, c.frame);
  fill_with_marks();
  draw_box(2, 5, 6, 4);  // rows 2 to 5, columns 5 to 10
  const uint8_t* p = c.pieces;
  const std::string expected[] = {
      {char(p[0]), char(p[1]), char(p[1]), char(p[1]), char(p[1]), char(p[2])},
      {char(p[3]), 'x', 'x', 'x', 'x', char(p[4])},
      {char(p[3]), 'x', 'x', 'x', 'x', char(p[4])},
      {char(p[5]), char(p[6]), char(p[6]), char(p[6]), char(p[6]), char(p[7])},
  };
  for (int i = 0; i < 4; ++i) EXPECT_EQ(text_at(2 + i, 4, 8), "x" + expected[i] + "x") << "row " << 2 + i;
  EXPECT_EQ(text_at(1, 4, 8), "xxxxxxxx");
  EXPECT_EQ(text_at(6, 4, 8), "xxxxxxxx");
  EXPECT_EQ(cell(2, 5).attr, entry_attribute(ENTRY_FRAME));
  EXPECT_EQ(cell(4, 10).attr, entry_attribute(ENTRY_FRAME));
}

// Single lines, double lines, half blocks whose opposite sides differ, and a plain sign that
// serves for all eight pieces.
INSTANTIATE_TEST_SUITE_P(Families, DrawBox,
                         ::testing::Values(FrameCase{196, {218, 196, 191, 179, 179, 192, 196, 217}},
                                           FrameCase{205, {201, 205, 187, 186, 186, 200, 205, 188}},
                                           FrameCase{220, {220, 220, 220, 221, 222, 223, 223, 223}},
                                           FrameCase{'+', {'+', '+', '+', '+', '+', '+', '+', '+'}}));

TEST_F(Drawing, LargeBoxSpansItsRowsAndColumns) {
  fill_with_marks();
  // The arguments are row, column, width and height, so the far corner is at row 1 + 23 - 1 = 23
  // and column 8 + 62 - 1 = 69.
  draw_box(1, 8, 62, 23);
  EXPECT_EQ(cell(1, 8).ch, 218);
  EXPECT_EQ(cell(1, 69).ch, 191);
  for (int r = 2; r <= 22; ++r) {
    EXPECT_EQ(cell(r, 8).ch, 179) << r;
    EXPECT_EQ(cell(r, 69).ch, 179) << r;
    EXPECT_EQ(cell(r, 9).ch, MARK) << r;
  }
  EXPECT_EQ(cell(23, 8).ch, 192);
  EXPECT_EQ(cell(23, 69).ch, 217);
  EXPECT_EQ(cell(24, 8).ch, MARK);
}

TEST_F(Drawing, BoxOfHeightOneStillDrawsItsBottomOnTheNextRow) {
  fill_with_marks();
  // By height the last row would be 4 + 1 - 1 = 4, the top edge itself. The bottom goes to row 5
  // all the same, so this box takes two rows.
  draw_box(4, 2, 4, 1);
  EXPECT_EQ(text_at(4, 2, 4), "\xda\xc4\xc4\xbf");
  EXPECT_EQ(text_at(5, 2, 4), "\xc0\xc4\xc4\xd9");
  EXPECT_EQ(text_at(6, 2, 4), "xxxx");
}

struct StyleCase {
  const char* name;
  // Either 0 for the work area or a character code. By default 0 also fills with 177, yet in the
  // backdrop's own colours, whereas 177 as a style gives the data entry's colours reversed.
  int style;
  uint8_t fill;
  int colour_entry;
  bool reversed;
};

class ClearWindow : public Drawing, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(ClearWindow, FillsTheRectangleInTheStylesColours) {
  const StyleCase& c = GetParam();
  fill_with_marks();
  clear_window(3, 4, 2, 5, c.style);  // rows 3 and 4, columns 4 to 8
  const uint8_t attr = c.reversed ? reversed_attribute(c.colour_entry) : entry_attribute(c.colour_entry);
  for (int r = 2; r <= 5; ++r) {
    for (int col = 3; col <= 9; ++col) {
      const bool inside = r >= 3 && r <= 4 && col >= 4 && col <= 8;
      EXPECT_EQ(cell(r, col), (inside ? Cell{c.fill, attr} : Cell{MARK, 0x07})) << r << "," << col;
    }
  }
  // The cursor ends at the top left of the screen, not of the window.
  EXPECT_EQ(display_cursor().row, 0);
  EXPECT_EQ(display_cursor().column, 0);
}

// Colour defaults: slot 8 (backdrop) is 177, slot 5 (help line) is 176.
INSTANTIATE_TEST_SUITE_P(
    Styles, ClearWindow,
    ::testing::Values(StyleCase{"WorkArea", 0, 177, ENTRY_BACKDROP, false},
                      StyleCase{"SolidBlock", 219, 219, ENTRY_LABEL, true},
                      StyleCase{"Shade", 177, 177, ENTRY_DATA, true},
                      StyleCase{"HelpLineCharacter", 176, 176, ENTRY_HELP, true},
                      StyleCase{"Blank", ' ', ' ', ENTRY_LABEL, false},
                      StyleCase{"AnyOtherCharacter", '#', '#', ENTRY_LABEL, false}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(Drawing, ClearWindowIsClippedAtTheScreenEdges) {
  fill_with_marks();
  // Five rows from 23 and five columns from 78 would reach row 27 and column 82; the screen ends
  // at row 24 and column 79.
  clear_window(23, 78, 5, 5, ' ');
  EXPECT_EQ(text_at(23, 77, 3), "x  ");
  EXPECT_EQ(text_at(24, 77, 3), "x  ");
  EXPECT_EQ(text_at(22, 78, 2), "xx");
}

TEST_F(Drawing, WorkAreaUsesTheMonochromeBackdrop) {
  // Has to come before the drawing, which uses the settings in force: the monochrome backdrop is
  // 219 where the colour one is 177.
  default_screen_settings(true);
  fill_with_marks();
  clear_work_area();
  EXPECT_EQ(cell(0, 0), (Cell{character_of(ENTRY_TITLE), entry_attribute(ENTRY_TITLE)}));
  EXPECT_EQ(cell(0, 78).ch, character_of(ENTRY_TITLE));
  EXPECT_EQ(cell(0, 79).ch, ' ');
  EXPECT_EQ(cell(1, 1), (Cell{219, entry_attribute(ENTRY_BACKDROP)}));
  EXPECT_EQ(cell(22, 77).ch, 219);
  // Outside the work area the screen is blank.
  EXPECT_EQ(cell(1, 0).ch, ' ');
  EXPECT_EQ(cell(1, 78).ch, ' ');
  EXPECT_EQ(cell(23, 5).ch, ' ');
}

TEST_F(Drawing, PleaseWaitBlinksInTheTitleColours) {
  clear_work_area();
  show_please_wait();
  EXPECT_EQ(text_at(0, 63, 13), " Please Wait ");
  for (int col = 63; col <= 75; ++col) {
    // 0x80 is the blink bit, added to the entry's colours; the cells at 62 and 76 show that it
    // covers the thirteen characters alone.
    EXPECT_EQ(cell(0, col).attr, entry_attribute(ENTRY_TITLE) | 0x80) << col;
  }
  EXPECT_EQ(cell(0, 62).attr & 0x80, 0);
  EXPECT_EQ(cell(0, 76).attr & 0x80, 0);
  // On the terminal at once: long work follows, and no key is read before it.
  std::string shown;
  for (int col = 63; col <= 75; ++col) shown += static_cast<char>(console_.shown()[0][col].ch);
  EXPECT_EQ(shown, " Please Wait ");
  // Blinking is off again for whatever is drawn next.
  put_text("z", 5, 5, ENTRY_TITLE);
  EXPECT_EQ(cell(5, 5).attr, entry_attribute(ENTRY_TITLE));
}

}  // namespace
}  // namespace tolvek
