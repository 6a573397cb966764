#include "screen/snapshot.h"

#include <array>
#include <cstddef>

#include "os/file_write.h"
#include "os/path_lookup.h"
#include "screen/drawing.h"
#include "screen/screen_settings.h"
#include "screen/video.h"

namespace tolvek {

namespace {

// The end-of-file mark of DOS text files would cut the file short for its
// readers, and a 0 cell would end its row early; both are written as blanks.
// A table, made once: the comparisons for each of the 1,975 cells were
// traced in the fuzz build.
constexpr auto SAVED_CHARACTER = [] {
  std::array<char, 256> saved{};
  for (size_t ch = 0; ch < saved.size(); ++ch) saved[ch] = ch == 26 || ch == 0 ? ' ' : static_cast<char>(ch);
  return saved;
}();

constexpr size_t LINE = SNAPSHOT_COLUMNS + 2;  // and CR LF

}  // namespace

void save_snapshot() {
  // Read first: the confirmation below must not appear in the file. Built
  // in place at its size, where a string grew a character at a time.
  std::array<char, SCREEN_ROWS * LINE> text;
  char* line = text.data();
  for (const auto& row : screen_grid()) {
    for (int c = 0; c < SNAPSHOT_COLUMNS; ++c) line[c] = SAVED_CHARACTER[row[c].ch];
    line[SNAPSHOT_COLUMNS] = '\r';
    line[SNAPSHOT_COLUMNS + 1] = '\n';
    line += LINE;
  }

  // A full disk must not be reported as a saved screen.
  if (append_to_file(locate_with_fallback("QOSNAP.HLP").c_str(), text.data(), text.size())) {
    put_bar_text("SCREEN SAVED", 0, 38, ENTRY_MESSAGE);
  } else {
    put_bar_text("Write error", 0, 38, ENTRY_MESSAGE);
  }
}

}  // namespace tolvek
