/*
 * Turns a PC attribute byte into the colours and flags that a terminal of the given colour mode
 * can show.
 */
#include "screen/terminal/text_style.h"

namespace tolvek {

namespace {

// Swaps bits 0 and 2: PC 1 becomes 4, PC 6 becomes 3.
constexpr int ANSI_OF_PC[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// How light each PC colour 0-7 looks, for choosing reverse video on a
// monochrome terminal.
constexpr int LIGHTNESS[8] = {0, 1, 4, 5, 2, 3, 6, 7};

constexpr uint8_t BRIGHT = 0x08;
constexpr uint8_t BLINK = 0x80;

}  // namespace

int ansi_colour(int pc_colour) { return ANSI_OF_PC[pc_colour & 7]; }

TextStyle text_style(uint8_t attribute, ColourMode mode) {
  const int foreground = attribute & 0x07;
  const int background = (attribute >> 4) & 0x07;
  TextStyle style;
  style.blink = (attribute & BLINK) != 0;
  switch (mode) {
    case ColourMode::MONOCHROME:
      style.bold = (attribute & BRIGHT) != 0;
      // Equal lightness stays normal; 0x70 compares 7 with 0 and reverses.
      style.reverse = LIGHTNESS[background] > LIGHTNESS[foreground];
      break;
    case ColourMode::EIGHT:
      style.foreground = ansi_colour(foreground);
      style.background = ansi_colour(background);
      style.bold = (attribute & BRIGHT) != 0;
      break;
    case ColourMode::SIXTEEN:
      // For 0x1E, foreground 6 maps to 3 and becomes 11; background 1 maps to 4.
      style.foreground = ansi_colour(foreground) + ((attribute & BRIGHT) ? 8 : 0);
      style.background = ansi_colour(background);
      break;
  }
  return style;
}

}  // namespace tolvek
