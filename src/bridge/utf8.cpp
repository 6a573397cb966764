/*
 * Encodes and decodes single UTF-8 code points. The decoder moves the caller's position along the
 * text and answers INVALID_UTF8 for malformed input; the encoder does no such checks and relies on
 * being given a valid code point.
 */
#include "bridge/utf8.h"

#include <cstdint>

namespace tolvek {

void append_utf8(char32_t code, std::string& out) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    // U+00E9 becomes C3 A9: the top bits give 3, the low six bits 0x29.
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

char32_t next_utf8(std::string_view text, size_t& pos) {
  // Reads without a bounds test, so pos must be below text.size().
  const auto lead = static_cast<uint8_t>(text[pos++]);
  if (lead < 0x80) return lead;
  size_t more;
  char32_t code;
  char32_t least;  // the smallest code point of that length: anything less is overlong
  if ((lead & 0xE0) == 0xC0) {
    more = 1, code = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    more = 2, code = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    more = 3, code = lead & 0x07, least = 0x10000;
  } else {
    return INVALID_UTF8;
  }
  for (; more > 0; --more) {
    if (pos == text.size()) return INVALID_UTF8;
    const auto next = static_cast<uint8_t>(text[pos]);
    if ((next & 0xC0) != 0x80) return INVALID_UTF8;
    // E2 8C 82 builds up as 2, then 0x8C, then 0x2302.
    code = (code << 6) | (next & 0x3F);
    ++pos;
  }
  // C0 80 would decode to 0, below the 0x80 that two bytes require, and is refused. Surrogates are
  // no characters in UTF-8.
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return INVALID_UTF8;
  return code;
}

}  // namespace tolvek
