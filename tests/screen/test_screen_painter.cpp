// Colours, glyphs and the cells sent to the terminal, with the capabilities
// of real terminfo entries.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>
#include <unistd.h>

#include "screen/terminal/screen_painter.h"

namespace tolvek {
namespace {

// The entry lives only for this call; the tests keep the capabilities returned. The result depends
// on the terminfo entries installed on the machine.
PaintCapabilities capabilities_of(const char* terminal, bool utf8, bool no_color = false) {
  const TerminfoEntry entry(terminal, STDOUT_FILENO);
  return paint_capabilities(entry, utf8, no_color);
}

// The low four bits of an attribute are the foreground, the next three the background. PC and
// terminal numbering swap red and blue: 0x1E is PC foreground 14 on background 1, which becomes 8
// + 3 = 11 on 4. With eight colours the 8 turns into bold, leaving 3.
TEST(TextStyle, PcAttributesOnEachKindOfTerminal) {
  struct StyleCase {
    uint8_t attribute;
    ColourMode mode;
    TextStyle style;  // foreground, background, bold, blink, reverse
  };
  // In monochrome both colours are -1 and brightness decides: blue on cyan, 0x31, is dark on light
  // and so reversed, while yellow on cyan, 0x3E, is light on dark and merely bold.
  const StyleCase cases[] = {
      {0x1E, ColourMode::SIXTEEN, {11, 4, false, false, false}},  // yellow on blue
      {0x4F, ColourMode::SIXTEEN, {15, 1, false, false, false}},  // white on red
      {0x63, ColourMode::SIXTEEN, {6, 3, false, false, false}},   // cyan on brown
      {0x1E, ColourMode::EIGHT, {3, 4, true, false, false}},      // bright shown bold
      {0x9E, ColourMode::EIGHT, {3, 4, true, true, false}},       // bit 7 blinks
      {0x07, ColourMode::MONOCHROME, {-1, -1, false, false, false}},
      {0x70, ColourMode::MONOCHROME, {-1, -1, false, false, true}},
      {0x0F, ColourMode::MONOCHROME, {-1, -1, true, false, false}},
      {0x1F, ColourMode::MONOCHROME, {-1, -1, true, false, false}},  // dark background
      {0x3E, ColourMode::MONOCHROME, {-1, -1, true, false, false}},  // yellow is lighter than cyan
      {0x31, ColourMode::MONOCHROME, {-1, -1, false, false, true}},
      {0xF0, ColourMode::MONOCHROME, {-1, -1, false, true, true}},
  };
  for (const StyleCase& c : cases) {
    // int{} prints the attribute as a number rather than as a character.
    EXPECT_EQ(text_style(c.attribute, c.mode), c.style) << "attribute " << int{c.attribute};
  }
}

TEST(PaintCapabilities, ColoursFollowTheTerminalAndNoColor) {
  EXPECT_EQ(capabilities_of("xterm-256color", true).colours, ColourMode::SIXTEEN);
  EXPECT_EQ(capabilities_of("linux", true).colours, ColourMode::EIGHT);
  EXPECT_EQ(capabilities_of("vt100", true).colours, ColourMode::MONOCHROME);
  EXPECT_EQ(capabilities_of("xterm-256color", true, true).colours, ColourMode::MONOCHROME);
}

// Holds the screen's state, which a test changes between calls of paint. The painter is passed in,
// since it remembers the frame last sent and each test chooses its capabilities.
class Painter : public ::testing::Test {
 protected:
  // Starts from an empty string, so the result is what this one frame sent.
  std::string paint(ScreenPainter& painter) {
    std::string out;
    painter.paint(grid, cursor, out);
    return out;
  }
  ScreenGrid grid{};
  // Visible, not a block, at row 21 and column 1 counted from 0; the terminal counts from 1 and
  // gets 22;2.
  CursorView cursor{true, false, 21, 1};
};

TEST_F(Painter, SendsOnlyTheCellsThatChanged) {
  ScreenPainter painter(capabilities_of("xterm-256color", true));
  const std::string first = paint(painter);
  EXPECT_NE(first.find("\x1b[H\x1b[2J"), std::string::npos) << "the first frame clears the screen";
  EXPECT_EQ(paint(painter), "");

  grid[5][10] = Cell{'X', 0x07};
  grid[5][11] = Cell{'Y', 0x07};
  // Row 5, column 10 is sent as 6;11. Y follows X directly and needs no move of its own; the last
  // sequence puts the cursor back.
  EXPECT_EQ(paint(painter), "\x1b[6;11HXY\x1b[22;2H");
}

TEST_F(Painter, CursorIsHiddenOrShownInItsShape) {
  ScreenPainter painter(capabilities_of("xterm-256color", true));
  paint(painter);
  cursor = CursorView{false, false, 25, 0};
  // Row 25 lies below the grid, whose rows end at 24. A hidden cursor is only switched off,
  // without a move.
  EXPECT_EQ(paint(painter), "\x1b[?25l");
  cursor = CursorView{true, true, 3, 4};
  EXPECT_EQ(paint(painter), "\x1b[4;5H\x1b[?12l\x1b[?25h\x1b[2 q");
  cursor.block = false;
  // The position is unchanged, so only the shape is sent.
  EXPECT_EQ(paint(painter), "\x1b[?12l\x1b[?25h\x1b[0 q");
}

TEST_F(Painter, GlyphsInUtf8AndWithLineDrawing) {
  const uint8_t bytes[] = {0xC9, 0xCD, 0x82, 0x00, 0x01, 0xB1};
  for (int c = 0; c < 6; ++c) grid[0][c] = Cell{bytes[c], 0x07};

  ScreenPainter unicode(capabilities_of("xterm-256color", true));
  EXPECT_NE(paint(unicode).find("╔═é ☺▒"), std::string::npos);

  // Line drawing for the box, plain ASCII for the rest.
  ScreenPainter ascii(capabilities_of("xterm-256color", false));
  // ESC ( 0 switches to line drawing, where l, q and a are corner, line and shade; ESC ( B
  // switches back for e, the blank and the o that replaces the smiling face.
  EXPECT_NE(paint(ascii).find("\x1b(0lq\x1b(Be o\x1b(0a"), std::string::npos);
}

TEST_F(Painter, ColoursAreSentOnlyWhenTheAttributeChanges) {
  grid[0][0] = Cell{'A', 0x1E};
  grid[0][1] = Cell{'B', 0x1E};
  grid[0][2] = Cell{'C', 0x07};
  ScreenPainter painter(capabilities_of("xterm-256color", true));
  const std::string out = paint(painter);
  // 0x1E gives foreground 11, sent as 90 + 3, on background 4, sent as 40 + 4. B shares it and
  // adds nothing. C is preceded by a reset and then its own colours.
  EXPECT_NE(out.find("\x1b[93m\x1b[44mAB\x1b(B\x1b[m\x1b[37m\x1b[40mC"), std::string::npos);

  ScreenPainter monochrome(capabilities_of("xterm-256color", true, true));
  // Matches the codes 30 to 37, 40 to 47, 90 to 97 and 100 to 107.
  EXPECT_FALSE(std::regex_search(paint(monochrome), std::regex("\x1b\\[(3|4|9|10)[0-7]m"))) << "no colour";
}

TEST_F(Painter, SmallTerminalGetsANoticeAndLaterTheWholeGrid) {
  ScreenPainter painter(capabilities_of("xterm-256color", true));
  paint(painter);
  std::string notice;
  painter.paint_size_notice(20, 60, notice);
  EXPECT_NE(notice.find("Tolvek needs a terminal of 80 x 25."), std::string::npos);
  EXPECT_NE(notice.find("This one is 60 x 20."), std::string::npos);
  // The grid has not changed since the first frame, so comparing cells would send nothing and
  // leave the notice standing. The notice has to make the painter forget that frame.
  EXPECT_NE(paint(painter).find("\x1b[2J"), std::string::npos) << "repainted from the grid";
}

// Lines break at blanks and may fill the width exactly: "Tolvek needs a" is 14 characters for 14
// columns. At 5 columns "Tolvek" is split, and the fourth row ends the notice.
TEST(SizeNotice, FitsTheTerminalItIsShownOn) {
  struct Case {
    int rows, columns;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {24, 80,
       {"Tolvek needs a terminal of 80 x 25.", "This one is 80 x 24.", "Please make it larger.",
        "Ctrl-C twice leaves; unsaved records go to a rescue file."}},
      {25, 40,
       {"Tolvek needs a terminal of 80 x 25.", "This one is 40 x 25.", "Please make it larger.",
        "Ctrl-C twice leaves; unsaved records go", "to a rescue file."}},
      {10, 14,
       {"Tolvek needs a", "terminal of 80", "x 25.", "This one is 14", "x 10.", "Please make it", "larger.",
        "Ctrl-C twice", "leaves;", "unsaved"}},  // as many lines as there are rows
      {4, 5, {"Tolve", "k", "needs", "a"}},  // a word longer than a line is broken
      {0, 80, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(size_notice(c.rows, c.columns), c.lines) << c.columns << " x " << c.rows;
  }
}

}  // namespace
}  // namespace tolvek
