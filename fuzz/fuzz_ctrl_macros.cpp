// The QOMACT.HLP reader over any file: every text it keeps is as the reader
// promises.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "dialog/ctrl_macro_file.h"
#include "support/fuzz_root.h"

namespace {

void check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const tolvek::fuzzing::FuzzRoot root;
  root.write_file("QOMACT.HLP", {reinterpret_cast<const char*>(data), size});
  tolvek::CtrlMacroTexts texts;
  check(tolvek::read_ctrl_macros(root.path("QOMACT.HLP"), texts));
  for (const std::string& text : texts) {
    check(text.size() <= 71 && text.find('\0') == std::string::npos);
    if (text.size() > 1) {
      const auto last = static_cast<unsigned char>(text.back());
      check(last > 32 && last < 128);
    }
  }
  return 0;
}
