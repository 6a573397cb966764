// Turns the bytes a terminal sends into PC keys. Pure: built once from the
// terminal's key strings, then a function of the bytes alone, so that every
// terminal's sequences can be checked from a table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "screen/console.h"

namespace tolvek {

struct Decoded {
  enum Kind {
    KEY,        // `key`, made of the first `length` bytes
    IGNORED,    // the first `length` bytes make no PC key
    NEED_MORE,  // the bytes so far begin a longer sequence
  };
  Kind kind = NEED_MORE;
  Key key{};
  size_t length = 0;
};

// A terminfo string capability by name, empty when the terminal lacks it.
using KeyStringLookup = std::function<std::string(const std::string& capability)>;

class KeyDecoder {
 public:
  // `backspace` is what the terminal's Backspace key sends (127 or 8);
  // `utf8` says whether text arrives as UTF-8.
  KeyDecoder(const KeyStringLookup& terminfo, uint8_t backspace, bool utf8);

  // Decodes the start of `input`. With `complete` no more bytes are coming
  // soon, so the start of an escape sequence is taken for what it is (a lone
  // Esc, Alt-O) or dropped; the answer is NEED_MORE then only for a UTF-8
  // character whose last bytes have not come yet.
  Decoded decode(std::string_view input, bool complete) const;

 private:
  Decoded decode_escape(std::string_view input, bool complete) const;
  Decoded decode_control_sequence(std::string_view input, bool complete) const;
  Decoded decode_control(uint8_t byte) const;
  Decoded decode_text(std::string_view input) const;

  std::map<std::string, Key, std::less<>> sequences_;
  size_t longest_ = 0;
  uint8_t backspace_;
  bool utf8_;
};

}  // namespace tolvek
