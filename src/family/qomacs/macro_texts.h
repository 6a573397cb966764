// The Ctrl-key texts as QOMACS edits and writes them.
#pragma once

#include <string>

#include "dialog/ctrl_macro_file.h"

namespace tolvek::family {

// The longest text a line can hold: the reader takes 71 characters with the
// line feed, so a longer text would push every later letter down by one.
inline constexpr size_t MACRO_TEXT_MAX = CTRL_MACRO_READ - 1;

// What Tolvek will read back for text: trimmed, at most 70 characters, an
// empty text as the one blank that means "none".
std::string kept_text(const std::string& text);
// The file's lines as written: one per letter, each ended by a line feed.
std::string macro_file_text(const CtrlMacroTexts& texts);
// The number (from 1) of the first of the 19 lines that is longer than
// MACRO_TEXT_MAX, or 0.
int first_long_line(const std::string& path);
// Writes the texts as a DOS text file, atomically. The reason when it
// cannot, else empty.
std::string write_macro_file(const std::string& path, const CtrlMacroTexts& texts);

}  // namespace tolvek::family
