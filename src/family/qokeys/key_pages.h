// The function-key maps QOKEYS shows, page by page: Tolvek's own keys, its
// Alt-F commands from TOLVEK.QOB, the family's function keys and the
// Ctrl-key texts of QOMACT.HLP.
#pragma once

#include <string>
#include <vector>

#include "dialog/ctrl_macro_file.h"

namespace tolvek::family {

struct KeyLine {
  std::string key;
  std::string use;
};

struct KeyPage {
  std::string title;
  std::string source;  // the file it comes from, when it does
  std::vector<KeyLine> lines;
};

// What QOKEYS reads: the Alt-F commands and the Ctrl-key texts, with where
// they were looked for and whether they were found.
struct KeySources {
  std::string profile_path;
  bool profile_found = false;
  std::vector<KeyLine> alt_keys;  // description, command
  std::string macro_path;
  bool macros_found = false;
  CtrlMacroTexts macros;
};

KeySources read_key_sources();
// The pages in the order shown: this module's first when module_first.
std::vector<KeyPage> key_pages(const KeySources& sources, bool module_first);

// The argument that opens Tolvek's map first.
inline constexpr const char* MODULE_ARGUMENT = "DI";

}  // namespace tolvek::family
