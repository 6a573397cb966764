#include "programs/ctrl_macros.h"

#include "dialog/line_editor.h"
#include "os/dos_text_file.h"
#include "os/path_lookup.h"

namespace tolvek {

namespace {

constexpr size_t MACRO_READ = 71;

// Trailing control characters, blanks and bytes of 128 or more go; the
// first character always stays.
void trim(std::string& text) {
  size_t keep = text.size();
  while (keep > 1) {
    const auto c = static_cast<unsigned char>(text[keep - 1]);
    if (c > 32 && c < 128) break;
    --keep;
  }
  text.resize(keep);
}

}  // namespace

bool load_ctrl_macros() {
  const std::string path = locate_on_path("QOMACT.HLP");
  if (path.empty()) return false;
  DosTextReader reader(path);
  if (!reader.is_open()) return false;
  for (std::string& text : ctrl_macros) {
    std::string_view read;
    if (!reader.read_line(MACRO_READ, read)) continue;
    std::string line(read);
    // A NUL byte ends the text, as it would in the stored field.
    if (const size_t nul = line.find('\0'); nul != std::string::npos) line.resize(nul);
    trim(line);
    text = line;
  }
  return true;
}

}  // namespace tolvek
