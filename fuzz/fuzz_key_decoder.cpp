// The key decoder over every byte string, with the key strings of several
// real terminals: each answer names a part of the input and moves on.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "screen/terminal/key_decoder.h"
#include "screen/terminal/terminfo_entry.h"

namespace {

using tolvek::Decoded;
using tolvek::KeyDecoder;

constexpr const char* TERMINALS[] = {"xterm-256color", "linux", "screen", "rxvt-unicode"};
constexpr size_t TERMINAL_COUNT = std::size(TERMINALS);

// Four decoders per terminal: Backspace as 127 or 8, text as UTF-8 or not.
std::unique_ptr<KeyDecoder> decoders[TERMINAL_COUNT][4];

const KeyDecoder& decoder(uint8_t choice) {
  const size_t terminal = choice % TERMINAL_COUNT;
  const size_t variant = (choice / TERMINAL_COUNT) % 4;
  auto& made = decoders[terminal][variant];
  if (!made) {
    const tolvek::TerminfoEntry entry(TERMINALS[terminal], STDOUT_FILENO);
    made = std::make_unique<KeyDecoder>([&](const std::string& name) { return entry.string(name.c_str()); },
                                        variant & 1 ? 8 : 127, (variant & 2) != 0);
  }
  return *made;
}

void check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const KeyDecoder& d = decoder(data[0]);
  std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
  // As the key reader does: first as bytes arrive, then after the Esc delay.
  while (!input.empty()) {
    Decoded decoded = d.decode(input, false);
    if (decoded.kind == Decoded::NEED_MORE) decoded = d.decode(input, true);
    if (decoded.kind == Decoded::NEED_MORE) {
      // Only the start of a UTF-8 character may still wait for bytes.
      check(static_cast<uint8_t>(input[0]) >= 0xC0 && input.size() < 4);
      break;
    }
    check(decoded.length >= 1 && decoded.length <= input.size());
    input.remove_prefix(decoded.length);
  }
  return 0;
}
