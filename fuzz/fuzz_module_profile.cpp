// The program started with a fuzzed TOLVEK.QOB, Tolvek's settings block.
#include <cstdint>
#include <string_view>

#include "os/module_profile.h"
#include "support/program_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tolvek::fuzzing::run_with_settings_file("TOLVEK.QOB", tolvek::ModuleProfile::SIZE,
                                          {reinterpret_cast<const char*>(data), size});
  return 0;
}
