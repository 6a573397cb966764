// The whole program over random fixture files and a random key script.
// The input: a byte of flags, then each file the flags name as a two-byte
// little-endian length and its bytes, then the keys.
#include <cstdint>
#include <string_view>

#include "support/program_run.h"

namespace {

constexpr const char* FILES[] = {"COINS.TXT", "TOLVEK.QOB", "QOVIEW.QOB", "QOMACT.HLP"};
constexpr uint8_t OPEN_COLLECTION = 1 << 4;
constexpr uint8_t COMMANDS_FAIL = 1 << 5;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const auto flags = static_cast<uint8_t>(input[0]);
  input.remove_prefix(1);
  tolvek::fuzzing::ProgramRun run;
  for (size_t k = 0; k < std::size(FILES); ++k) {
    if (!(flags & (1 << k)) || input.size() < 2) continue;
    const size_t length = static_cast<uint8_t>(input[0]) | static_cast<uint8_t>(input[1]) << 8;
    input.remove_prefix(2);
    const std::string_view file = input.substr(0, length);
    run.files.push_back({FILES[k], file});
    input.remove_prefix(file.size());
  }
  if (flags & OPEN_COLLECTION) run.arguments = {"COINS.TXT"};
  run.commands_fail = (flags & COMMANDS_FAIL) != 0;
  run.keys = input;
  tolvek::fuzzing::run_program(run);
  return 0;
}
