// The summary as lines of text, for the summary screen and for
// `tolvek --summary`: amounts with a comma every three digits and two
// decimals, and each count as a bar.
#pragma once

#include <string>
#include <vector>

#include "records/summary.h"

namespace tolvek {

// The characters a bar is drawn with. Without a half, each character is
// one step of the bar.
struct BarGlyphs {
  char whole;
  char half;  // '\0' when there is none
};
// Code page 437's full block and left half block.
inline constexpr BarGlyphs BLOCK_BARS = {'\xDB', '\xDD'};
inline constexpr BarGlyphs PLAIN_BARS = {'#', '\0'};

// "1,234.50" from 123450.
std::string format_hundredths(int64_t hundredths);

// The summary in lines of at most `width` characters (code page 437).
std::vector<std::string> summary_lines(const Summary& summary, int width, BarGlyphs bars);

}  // namespace tolvek
