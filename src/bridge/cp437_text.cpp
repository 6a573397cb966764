/*
 * Converts record text between code page 437 bytes and UTF-8, using the screen's glyph table in
 * both directions. Going out, every byte has a result; coming in, the text is decoded one code
 * point at a time and the first one that cannot be stored ends the work with a message.
 */
#include "bridge/cp437_text.h"

#include <cstdint>
#include <cstdio>

#include "bridge/utf8.h"
#include "screen/cp437.h"

namespace tolvek {

namespace {

constexpr char32_t HOUSE = 0x2302;  // the glyph of byte 127

bool is_control(char32_t code) { return code < 32 || (code >= 127 && code < 160); }

std::string code_point(char32_t code) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(code));
  return text;
}

// The control byte whose glyph this is, as the screen shows it, if any.
int control_byte_of_glyph(char32_t code) {
  // Starts at 1 so that a return of 0 can mean no match.
  for (int byte = 1; byte < 32; ++byte) {
    if (cp437_unicode(static_cast<uint8_t>(byte)) == code) return byte;
  }
  return 0;
}

}  // namespace

void append_cp437_as_utf8(std::string_view bytes, std::string& out) {
  for (const char c : bytes) {
    const auto byte = static_cast<uint8_t>(c);
    // These bytes are the same in ASCII and UTF-8, so they skip the table.
    if (byte >= 32 && byte < 127) {
      out += c;
    } else {
      append_utf8(cp437_unicode(byte), out);
    }
  }
}

std::string append_utf8_as_cp437(std::string_view text, std::string& out) {
  for (size_t pos = 0; pos < text.size();) {
    // Kept because next_utf8 moves pos past the character, whose own bytes the message below
    // quotes.
    const size_t start = pos;
    const char32_t code = next_utf8(text, pos);
    if (code == INVALID_UTF8) return "not valid UTF-8";
    if (is_control(code)) return "control character " + code_point(code);
    // Controls have been turned away, so this covers 32 to 126.
    if (code < 127) {
      out += static_cast<char>(code);
    } else if (code == HOUSE) {
      out += '\x7F';
    } else if (const auto byte = cp437_from_unicode(code)) {
      out += static_cast<char>(*byte);
    } else {
      const std::string shown = "\"" + std::string(text.substr(start, pos - start)) + "\" (" + code_point(code) + ")";
      // An export shows the control bytes of a damaged file so.
      if (const int control = control_byte_of_glyph(code)) {
        return shown + " is the glyph of control character " + std::to_string(control);
      }
      return shown + " has no code page 437 glyph";
    }
  }
  return {};
}

}  // namespace tolvek
