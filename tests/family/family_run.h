// Runs a family program on the in-memory console in a fresh temporary
// directory, the shared-file variables unset: fixture files in, keys by
// name, outcome and files out.
#pragma once

#include <cstdlib>
#include <string>
#include <string_view>

#include "family/common/family_program.h"
#include "screen/memory_console.h"
#include "support/scenario.h"
#include "support/working_directory.h"

namespace tolvek::testing {

class FamilyRun {
 public:
  FamilyRun() {
    for (const char* name : {"QOVIEW_QOB", "QOMACT_HLP", "TOLVEK_QOB", "TOLVEK_FILE"}) ::unsetenv(name);
  }

  WorkingDirectory files;
  MemoryConsole console;

  FamilyRun& keys(std::string_view names) {
    size_t at = 0;
    while (at < names.size()) {
      const size_t end = std::min(names.find(' ', at), names.size());
      if (end > at) console.push_key(key_named(names.substr(at, end - at)));
      at = end + 1;
    }
    return *this;
  }
  FamilyRun& type(std::string_view text) {
    for (const char c : text) console.push_key(key_named(std::string_view(&c, 1)));
    return *this;
  }
  family::Outcome run(const family::FamilyProgram& program, const family::Arguments& arguments = {}) {
    return family::run_family_program(console, program, arguments);
  }
};

}  // namespace tolvek::testing
