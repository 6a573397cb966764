// Code page 437: the glyph of every character byte, as Unicode for UTF-8
// terminals and as line drawing or plain ASCII for the others.
#pragma once

#include <cstdint>
#include <optional>

namespace tolvek {

// The Unicode glyph of a byte; byte 0 is a blank.
char32_t cp437_unicode(uint8_t byte);

// The byte above 127 whose glyph this is, if any.
std::optional<uint8_t> cp437_from_unicode(char32_t glyph);

// The VT100 line-drawing character for a box-drawing or shading byte, or 0.
char cp437_line_drawing(uint8_t byte);

// The closest printable ASCII character.
char cp437_ascii(uint8_t byte);

}  // namespace tolvek
