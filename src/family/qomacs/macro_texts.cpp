#include "family/qomacs/macro_texts.h"

#include <cerrno>
#include <cstring>
#include <string_view>

#include "family/common/shared_files.h"
#include "os/atomic_file.h"
#include "os/dos_text_file.h"

namespace tolvek::family {

std::string kept_text(const std::string& text) {
  std::string kept = trimmed_ctrl_macro(text.substr(0, MACRO_TEXT_MAX));
  // An empty line would read back as a line feed, which counts as a text;
  // "none" is one blank. A line feed read as a text (the end of a line too
  // long) is none too: written, it would push the later texts down.
  return kept.empty() || kept == "\n" ? " " : kept;
}

std::string macro_file_text(const CtrlMacroTexts& texts) {
  std::string file;
  for (const std::string& text : texts) file += kept_text(text) + "\n";
  return file;
}

int first_long_line(const std::string& path) {
  DosTextReader reader(path);
  if (!reader.is_open()) return 0;
  std::string line;
  for (int number = 1; number <= CTRL_MACRO_COUNT; ++number) {
    line.clear();
    std::string_view part;
    // Read whole, however long: only its length matters.
    while (reader.read_line(4096, part)) {
      line += part;
      if (line.back() == '\n') break;
    }
    if (line.empty()) return 0;
    if (line.back() == '\n') line.pop_back();
    if (line.size() > MACRO_TEXT_MAX) return number;
  }
  return 0;
}

std::string write_macro_file(const std::string& path, const CtrlMacroTexts& texts) {
  if (is_read_only(path)) return path + " is read-only: not saved";
  AtomicFileWriter out(path);
  DosTextWriter writer(out);
  writer.write(macro_file_text(texts));
  writer.flush();
  if (!out.ok() || !out.commit()) return "cannot write " + path + ": " + std::strerror(errno);
  return {};
}

}  // namespace tolvek::family
