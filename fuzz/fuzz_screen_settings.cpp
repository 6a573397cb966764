// The program started with a fuzzed QOVIEW.QOB, the shared screen settings.
#include <cstdint>
#include <string_view>

#include "screen/screen_settings.h"
#include "support/program_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tolvek::fuzzing::run_with_settings_file("QOVIEW.QOB", tolvek::ScreenSettings::SIZE,
                                          {reinterpret_cast<const char*>(data), size});
  return 0;
}
