#include "screen/snapshot.h"

#include <string>

#include "os/file_write.h"
#include "os/path_lookup.h"
#include "screen/drawing.h"
#include "screen/screen_settings.h"
#include "screen/video.h"

namespace tolvek {

namespace {

// The end-of-file mark of DOS text files would cut the file short for its
// readers, and a 0 cell would end its row early; both are written as blanks.
char saved_character(uint8_t ch) { return ch == 26 || ch == 0 ? ' ' : static_cast<char>(ch); }

}  // namespace

void save_snapshot() {
  // Read first: the confirmation below must not appear in the file.
  std::string text;
  for (const auto& row : screen_grid()) {
    for (int c = 0; c < SNAPSHOT_COLUMNS; ++c) text += saved_character(row[c].ch);
    text += "\r\n";
  }

  // A full disk must not be reported as a saved screen.
  if (append_to_file(locate_with_fallback("QOSNAP.HLP").c_str(), text.data(), text.size())) {
    put_bar_text("SCREEN SAVED", 0, 38, ENTRY_MESSAGE);
  } else {
    put_bar_text("Write error", 0, 38, ENTRY_MESSAGE);
  }
}

}  // namespace tolvek
