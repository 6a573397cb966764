// How a PC attribute byte looks on a terminal: colours in the terminal's
// (ANSI) numbering and the video attributes that stand in for what the
// terminal cannot show.
#pragma once

#include <cstdint>

namespace tolvek {

enum class ColourMode { MONOCHROME, EIGHT, SIXTEEN };

struct TextStyle {
  int foreground = -1;  // terminal colour number; -1 leaves the default
  int background = -1;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool operator==(const TextStyle&) const = default;
};

TextStyle text_style(uint8_t attribute, ColourMode mode);

// The ANSI colour of a PC colour 0-7 and the other way round: the two orders
// differ by swapping blue with red and cyan with brown.
int ansi_colour(int pc_colour);

}  // namespace tolvek
