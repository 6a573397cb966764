// A text cut to the room there is, with » (code page 437 byte 175) where it
// was cut, so that a shortened text never passes for a whole one.
#pragma once

#include <string>
#include <string_view>

namespace tolvek {

inline constexpr char CUT_MARK = '\xaf';  // »

// The text as it is when it fits in width cells; else its first width - 1
// characters and the mark. A width below 1 leaves nothing.
std::string fit_text(std::string_view text, int width);

}  // namespace tolvek
