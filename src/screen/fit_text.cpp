/*
 * Shortens text by bytes: at width 4 "abcdef" becomes "abc" and the mark, at width 1 the mark
 * alone.
 */
#include "screen/fit_text.h"

namespace tolvek {

std::string fit_text(std::string_view text, int width) {
  if (width < 1) return {};
  const auto room = static_cast<size_t>(width);
  if (text.size() <= room) return std::string(text);
  std::string fitted(text.substr(0, room - 1));
  fitted += CUT_MARK;
  return fitted;
}

}  // namespace tolvek
