// Windows, clipping, colours and the cursor on the grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "screen/memory_console.h"
#include "screen/video.h"

namespace tolvek {
namespace {

class Video : public ::testing::Test {
 protected:
  void SetUp() override {
    attach_console(console);
    reset_screen();
  }
  static std::string row_text(int row, int from, int count) {
    std::string text;
    for (int c = from; c < from + count; ++c) text += static_cast<char>(screen_grid()[row][c].ch);
    return text;
  }
  MemoryConsole console;
};

TEST_F(Video, StringPastTheRightEdgeIsCutAndHidesTheCursor) {
  set_cursor(3, 75);
  write_string("abcdefgh");
  EXPECT_EQ(row_text(3, 75, 5), "abcde");
  EXPECT_EQ(row_text(4, 0, 3), "   ");
  EXPECT_FALSE(display_cursor().visible);
  set_cursor(3, 10);
  EXPECT_TRUE(display_cursor().visible);
  EXPECT_EQ(display_cursor().row, 3);
  EXPECT_EQ(display_cursor().column, 10);
}

// A string stops at its first NUL, is cut at its window's right edge, and
// leaves the cursor after its last byte, shown or not.
TEST_F(Video, StringIsCutAtItsWindowAndMovesTheCursorPastIt) {
  struct Case {
    uint8_t left, columns, column;
    std::string text;
    std::string shown;  // the window's row from its left edge
    int cursor_column;  // in the window
  };
  const Case cases[] = {
      {0, 80, 2, std::string("ab\0cd", 5), "  ab    ", 4},
      {0, 80, 2, std::string("abcd\0ef", 7), "  abcd    ", 6},
      {0, 80, 0, std::string("abcdefg\0h", 9), "abcdefg   ", 7},
      {10, 5, 1, std::string("abcdef\0gh", 9), " abcd", 7},
      {10, 5, 5, std::string("xy\0z", 4), "     ", 7},
      {10, 5, 1, "abcdefg", " abcd", 8},
      {10, 5, 5, "xy", "     ", 7},
      {70, 20, 8, "abcdef", "        ab", 14},
      {0, 80, 250, "abcdefgh", "        ", 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    reset_screen();
    define_user_window(4, c.left, 1, c.columns);
    select_user_window();
    set_cursor(0, c.column);
    write_string(c.text);
    const int after = c.left + static_cast<int>(c.shown.size());
    EXPECT_EQ(row_text(4, c.left, after - c.left), c.shown);
    EXPECT_EQ(row_text(4, after, SCREEN_COLUMNS - after), std::string(SCREEN_COLUMNS - after, ' '));
    EXPECT_EQ(screen_state().user_window.cursor_column, c.cursor_column);
    select_full_screen();
  }
}

// Cells are stored several at a time: each of a string of any length, at
// any column, holds its own byte and the attribute, and no cell beyond it
// changes.
TEST_F(Video, EveryCellOfAStringHoldsItsByteAndTheAttribute) {
  const std::string bytes = "\xff\x01\x80\x7f\xfe\x10\xc4\x20\x41";
  struct Colours {
    uint8_t foreground, background;
    bool blink;
    uint8_t attribute;
  };
  const Colours attributes[] = {{15, 7, true, 0xFF}, {0, 0, false, 0x00}, {2, 5, false, 0x52}};
  for (const Colours colours : attributes) {
    for (const int column : {0, 1, 72, 76}) {
      for (size_t length = 0; length <= bytes.size(); ++length) {
        SCOPED_TRACE(testing::Message() << "attribute " << int{colours.attribute} << ", column " << column
                                        << ", length " << length);
        reset_screen();
        set_foreground(colours.foreground);
        set_background(colours.background);
        if (colours.blink) blink_on();
        set_cursor(6, static_cast<uint8_t>(column));
        write_string(std::string_view(bytes).substr(0, length));
        blink_off();
        const int end = std::min<int>(column + static_cast<int>(length), SCREEN_COLUMNS);
        for (int c = 0; c < SCREEN_COLUMNS; ++c) {
          const Cell expected =
              c >= column && c < end ? Cell{static_cast<uint8_t>(bytes[c - column]), colours.attribute} : Cell{};
          ASSERT_EQ(screen_grid()[6][c], expected) << "cell " << c;
        }
        EXPECT_EQ(screen_grid()[5], ScreenGrid{}[5]);
        EXPECT_EQ(screen_grid()[7], ScreenGrid{}[7]);
      }
    }
  }
}

// A run of one character is written as a text of that many copies would be.
TEST_F(Video, ARunOfOneCharacterIsWrittenAsTheTextOfItsCopies) {
  struct Case {
    uint8_t left, columns, column, character;
    size_t count;
  };
  const Case cases[] = {
      {0, 80, 0, '=', 79}, {0, 80, 3, 0xCD, 1},   {0, 80, 75, '#', 9}, {10, 5, 1, '-', 7},       {10, 5, 5, '-', 2},
      {0, 80, 250, '+', 20}, {0, 80, 4, 0, 6}, {0, 80, 7, 'x', 0},  {0, 80, 200, 'y', 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "column " << int{c.column} << ", count " << c.count);
    const auto write = [&](bool as_run) {
      attach_console(console);
      reset_screen();
      define_user_window(4, c.left, 1, c.columns);
      select_user_window();
      set_foreground(3);
      set_background(4);
      set_cursor(0, c.column);
      if (as_run) {
        write_chars(c.character, c.count);
      } else {
        write_string(std::string(c.count, static_cast<char>(c.character)));
      }
      return std::pair(screen_grid(), screen_state().user_window.cursor_column);
    };
    EXPECT_EQ(write(true), write(false));
  }
}

// The console is shown the cursor where the last move before it left it.
TEST_F(Video, TheCursorShownIsWhereTheLastMoveLeftIt) {
  set_cursor(3, 10);
  set_cursor(0, 79);
  write_string("z");
  show_screen();
  EXPECT_FALSE(console.shown_cursor().visible);
  set_cursor(0, 79);
  write_string("z");
  set_cursor(12, 40);
  write_string("ab");
  show_screen();
  EXPECT_TRUE(console.shown_cursor().visible);
  EXPECT_EQ(console.shown_cursor().row, 12);
  EXPECT_EQ(console.shown_cursor().column, 42);
}

TEST_F(Video, BackgroundsAreMaskedWhileBlinkingIsOn) {
  set_foreground(14);
  set_background(9);
  EXPECT_EQ(get_colors(), 0x1E);
  blink_on();
  set_cursor(0, 0);
  write_string("x");
  EXPECT_EQ(screen_grid()[0][0].attr, 0x9E);
  blink_off();
  write_string("y");
  EXPECT_EQ(screen_grid()[0][1].attr, 0x1E);
}

TEST_F(Video, UserWindowIsClippedToTheScreen) {
  define_user_window(2, 10, 3, 77);
  select_user_window();
  EXPECT_EQ(screen_state().visible_columns, 70);
  fill_window('#', 0x70);
  EXPECT_EQ(row_text(2, 9, 72), " " + std::string(70, '#') + " ");
  EXPECT_EQ(row_text(5, 10, 1), " ");

  define_user_window(2, 80, 3, 10);
  EXPECT_EQ(screen_state().visible_columns, 0);
  fill_window('@', 0x70);
  select_full_screen();
  for (int r = 0; r < SCREEN_ROWS; ++r) EXPECT_EQ(row_text(r, 0, 80).find('@'), std::string::npos);
}

// A window as wide as the screen is filled over its rows alone, however
// many, and one clipped at the bottom up to the last row.
TEST_F(Video, AFullWidthWindowIsFilledOverItsRowsAlone) {
  struct Case {
    uint8_t top, rows;
    int last;  // the last row filled, -1 for none
  };
  const Case cases[] = {{0, 25, 24}, {0, 1, 0}, {3, 7, 9}, {1, 17, 17}, {24, 1, 24}, {20, 10, 24}, {5, 0, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "top " << int{c.top} << ", rows " << int{c.rows});
    attach_console(console);
    reset_screen();
    define_user_window(c.top, 0, c.rows, 80);
    select_user_window();
    fill_window('#', 0x4E);
    select_full_screen();
    for (int r = 0; r < SCREEN_ROWS; ++r) {
      const Cell expected = r >= c.top && r <= c.last ? Cell{'#', 0x4E} : Cell{};
      for (int col = 0; col < SCREEN_COLUMNS; ++col) {
        ASSERT_EQ(screen_grid()[r][col], expected) << "row " << r << ", column " << col;
      }
    }
  }
}

// A narrower window is filled on each of its rows over its own columns
// alone, whatever its width is in whole words of four cells and the rest.
TEST_F(Video, ANarrowWindowIsFilledOverItsOwnCellsAlone) {
  struct Case {
    uint8_t top, left, rows, columns;
  };
  const Case cases[] = {{0, 0, 25, 79}, {1, 1, 22, 77}, {3, 5, 4, 1}, {4, 6, 3, 2}, {7, 9, 2, 3},
                        {10, 11, 5, 4}, {2, 13, 6, 5}, {21, 70, 9, 15}, {24, 0, 1, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "top " << int{c.top} << ", left " << int{c.left} << ", rows "
                                    << int{c.rows} << ", columns " << int{c.columns});
    attach_console(console);
    reset_screen();
    define_user_window(c.top, c.left, c.rows, c.columns);
    select_user_window();
    fill_window('#', 0x4E);
    select_full_screen();
    const int last_row = std::min(c.top + c.rows, SCREEN_ROWS) - 1;
    const int last_column = std::min(c.left + c.columns, SCREEN_COLUMNS) - 1;
    for (int r = 0; r < SCREEN_ROWS; ++r) {
      for (int col = 0; col < SCREEN_COLUMNS; ++col) {
        const bool inside = r >= c.top && r <= last_row && col >= c.left && col <= last_column;
        const Cell expected = inside ? Cell{'#', 0x4E} : Cell{};
        ASSERT_EQ(screen_grid()[r][col], expected) << "row " << r << ", column " << col;
      }
    }
  }
}

TEST_F(Video, ResetScreenClearsInTheColoursFoundAtRowOneColumnZero) {
  set_foreground(15);
  set_background(1);
  set_cursor(1, 0);
  write_string("Q");
  reset_screen();
  for (int r = 0; r < SCREEN_ROWS; ++r) {
    for (int c = 0; c < SCREEN_COLUMNS; ++c) ASSERT_EQ(screen_grid()[r][c], (Cell{' ', 0x1F}));
  }
}

TEST_F(Video, SelectingTheSelectedWindowStillHomesTheCursor) {
  set_cursor(7, 7);
  select_full_screen();
  EXPECT_EQ(display_cursor().row, 0);
  EXPECT_EQ(display_cursor().column, 0);
}

TEST_F(Video, ControlCharactersMoveTheCursorAndLineFeedScrolls) {
  define_user_window(10, 5, 2, 4);
  select_user_window();
  for (const char c : std::string_view("ab\rc\r\nde\r\nfg\bh\a")) put_char(static_cast<uint8_t>(c));
  // "cb" scrolled off the top; "de" moved up; "fh" on the bottom row.
  EXPECT_EQ(row_text(10, 5, 4), "de  ");
  EXPECT_EQ(row_text(11, 5, 4), "fh  ");
  EXPECT_EQ(console.bells(), 1);
  // A line feed alone keeps the column.
  put_char('\n');
  put_char('i');
  EXPECT_EQ(row_text(11, 5, 4), "  i ");
}

TEST_F(Video, InitialisationWhileTheCursorIsHiddenLatchesIt) {
  set_cursor(0, 79);
  write_string("z");  // leaves the cursor past the edge: hidden
  init_screen();
  set_cursor(5, 5);
  EXPECT_FALSE(display_cursor().visible);
  init_screen();  // the display's cursor is now below the screen: still latched
  set_cursor(5, 5);
  EXPECT_FALSE(display_cursor().visible);
}

}  // namespace
}  // namespace tolvek
