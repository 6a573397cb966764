// Record text, code page 437 bytes, to and from UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace tolvek {

// Appends each byte as its glyph. A byte below 32 only occurs in a damaged
// file; it goes out as the glyph the screen shows for it.
void append_cp437_as_utf8(std::string_view bytes, std::string& out);

// Appends UTF-8 text as code page 437 bytes. Returns what stops it (text
// that is not UTF-8, a control character, a character without a glyph),
// or an empty text when nothing does; out then holds part of the text.
// Control characters never reach a record: a line feed or a Ctrl-Z would
// split or end the file.
std::string append_utf8_as_cp437(std::string_view text, std::string& out);

}  // namespace tolvek
