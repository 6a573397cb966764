// QOFILE's pager: a file shown read-only, a collection as its records with
// their labels, any other file as its lines.
#pragma once

#include <string>
#include <vector>

namespace tolvek::family {

// The file's lines as shown: line ends taken off, tabs as blanks to the
// next multiple of eight. At most the first MAX_VIEWED_BYTES are read;
// `cut` says whether the file went on. Empty with `failed` set when the file
// cannot be read (the reason).
inline constexpr size_t MAX_VIEWED_BYTES = 64 << 20;
struct ViewedText {
  std::vector<std::string> lines;
  bool cut = false;
  std::string failed;
};
ViewedText read_viewed_text(const std::string& path);

// Whether the file is a collection of whole 18-line records, read as Tolvek
// reads it into record_store: none cut, none short.
bool load_as_records(const std::string& path);

// Shows the file until Esc. What failed, or empty.
std::string view_file(const std::string& path);

}  // namespace tolvek::family
