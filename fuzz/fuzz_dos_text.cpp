// The DOS text reader over any file: the lines it gives, one after another,
// are the text before the first Ctrl-Z with each CR LF as a line feed.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "os/dos_text_file.h"
#include "support/fuzz_root.h"

namespace {

void check(bool holds) {
  if (!holds) std::abort();
}

std::string with_line_feeds(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i];
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // The first two bytes are the longest lines asked for, in turn.
  const size_t maxima[] = {1u + data[0], 1u + data[1] % 8};
  const std::string_view file(reinterpret_cast<const char*>(data + 2), size - 2);
  const tolvek::fuzzing::FuzzRoot root;
  root.write_file("TEXT.TXT", file);

  tolvek::DosTextReader reader(root.path("TEXT.TXT"));
  check(reader.is_open());
  std::string lines;
  std::string_view line;
  for (size_t n = 0; reader.read_line(maxima[n % 2], line); ++n) {
    check(!line.empty() && line.size() <= maxima[n % 2]);
    lines += line;
  }
  check(reader.end_met());

  const size_t end_of_file = file.find(tolvek::DOS_END_OF_FILE);
  const std::string_view text = file.substr(0, end_of_file);
  check(lines == with_line_feeds(text));
  check(reader.holds_nul() == (text.find('\0') != std::string_view::npos));
  check(reader.holds_bare_cr() == (with_line_feeds(text).find('\r') != std::string::npos));
  // A Ctrl-Z that is the last byte only marks the end.
  check(reader.dropped() == (end_of_file != std::string_view::npos && end_of_file + 1 < file.size()));
  return 0;
}
