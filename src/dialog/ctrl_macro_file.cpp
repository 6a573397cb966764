/*
 * Fills the Ctrl-key texts from a file, one read per entry in array order, each line cut at a NUL
 * and trimmed before it replaces what the entry held.
 */
#include "dialog/ctrl_macro_file.h"

#include <string_view>

#include "os/dos_text_file.h"

namespace tolvek {

std::string trimmed_ctrl_macro(std::string text) {
  size_t keep = text.size();
  // Stopping at 1 keeps a lone blank: three blanks become one, while an empty text stays empty.
  while (keep > 1) {
    const auto c = static_cast<unsigned char>(text[keep - 1]);
    if (c > 32 && c < 128) break;
    --keep;
  }
  text.resize(keep);
  return text;
}

bool read_ctrl_macros(const std::string& path, CtrlMacroTexts& texts) {
  DosTextReader reader(path);
  if (!reader.is_open()) return false;
  for (std::string& text : texts) {
    std::string_view read;
    if (!reader.read_line(CTRL_MACRO_READ, read)) continue;
    std::string line(read);
    // A NUL byte ends the text, as it would in the stored field.
    if (const size_t nul = line.find('\0'); nul != std::string::npos) line.resize(nul);
    text = trimmed_ctrl_macro(std::move(line));
  }
  return true;
}

}  // namespace tolvek
