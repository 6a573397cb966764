// Record text between code page 437 and UTF-8, and what may not become a
// record line.
#include <gtest/gtest.h>

#include <string>

#include "bridge/cp437_text.h"

namespace tolvek::testing {
namespace {

TEST(Cp437Text, EachByteBecomesItsGlyph) {
  // The last case is written as two literals because a hex escape runs on through all the hex
  // digits after it, and b is one.
  const struct {
    std::string bytes, utf8;
  } cases[] = {
      {"Lincoln 1909-S", "Lincoln 1909-S"},
      {"caf\x82 \xAB", "café ½"},
      {"\x9C\xF8\xE1", "£°ß"},
      {"\x7F", "⌂"},
      {"\xC9\xCD\xBB", "╔═╗"},
      // Only a damaged file holds bytes below 32: they go out as the screen shows them.
      {"a\x09" "b\x01", "a○b☺"},
  };
  for (const auto& c : cases) {
    // Starting from ">" shows that the conversion appends and leaves alone what the string already
    // held.
    std::string out = ">";
    append_cp437_as_utf8(c.bytes, out);
    EXPECT_EQ(out, ">" + c.utf8) << c.utf8;
  }
}

TEST(Cp437Text, GlyphsComeBackAsTheirBytes) {
  // Starts at 32 because the glyphs of lower bytes are refused on the way back. Byte 127 is in the
  // range: it goes out as ⌂ and returns from that glyph, though U+007F itself is refused.
  for (int byte = 32; byte < 256; ++byte) {
    const std::string bytes(1, static_cast<char>(byte));
    std::string utf8;
    append_cp437_as_utf8(bytes, utf8);
    std::string back;
    // An empty return means success; otherwise it is the text of the fault.
    EXPECT_EQ(append_utf8_as_cp437(utf8, back), "") << byte;
    EXPECT_EQ(back, bytes) << byte;
  }
}

TEST(Cp437Text, RefusesWhatARecordLineCannotHold) {
  // The nul case appends its byte as a std::string of length 1, since a plain literal would end
  // there. Among the malformed cases, C0 AF spells "/" in two bytes, ED A0 80 would be U+D800, and
  // F4 90 80 80 would be U+110000, one past the last code point.
  const struct {
    std::string utf8, fault;
  } cases[] = {
      {"50 €", "\"€\" (U+20AC) has no code page 437 glyph"},
      {"☺", "\"☺\" (U+263A) is the glyph of control character 1"},
      {"◙", "\"◙\" (U+25D9) is the glyph of control character 10"},
      {"→", "\"→\" (U+2192) is the glyph of control character 26"},
      {"a\tb", "control character U+0009"},
      {"two\nlines", "control character U+000A"},
      {"end\x1A", "control character U+001A"},
      {"del\x7F", "control character U+007F"},
      {"next\xC2\x85", "control character U+0085"},
      {"nul" + std::string(1, '\0'), "control character U+0000"},
      {"latin-1 \xE9", "not valid UTF-8"},
      {"cut \xE2\x82", "not valid UTF-8"},
      {"overlong \xC0\xAF", "not valid UTF-8"},
      {"surrogate \xED\xA0\x80", "not valid UTF-8"},
      {"too high \xF4\x90\x80\x80", "not valid UTF-8"},
  };
  for (const auto& c : cases) {
    std::string out;
    EXPECT_EQ(append_utf8_as_cp437(c.utf8, out), c.fault) << c.utf8;
  }
}

}  // namespace
}  // namespace tolvek::testing
