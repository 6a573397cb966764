// The screen a family program shows at a point of its key script, read back
// from the in-memory console.
#pragma once

#include <string>

#include "screen/memory_console.h"

namespace tolvek::testing {

inline std::string shown_row(const MemoryConsole& console, int row) {
  std::string text;
  for (const Cell& c : console.shown()[static_cast<size_t>(row)]) text += static_cast<char>(c.ch);
  return text;
}

inline std::string shown_text(const MemoryConsole& console) {
  std::string text;
  for (int r = 0; r < SCREEN_ROWS; ++r) text += shown_row(console, r) + "\n";
  return text;
}

// Keeps the screen in `seen` when the script reaches this point.
inline void keep_screen(MemoryConsole& console, std::string& seen) {
  console.push_action([&console, &seen] { seen = shown_text(console); });
}

}  // namespace tolvek::testing
