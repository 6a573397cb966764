// QOMACT.HLP, the family's Ctrl-key texts: one line per letter of
// CTRL_MACRO_LETTERS, read 71 characters at a time.
#pragma once

#include <array>
#include <string>

#include "dialog/line_editor.h"

namespace tolvek {

using CtrlMacroTexts = std::array<std::string, CTRL_MACRO_COUNT>;

// The characters a read of a line takes, its line feed among them.
inline constexpr size_t CTRL_MACRO_READ = 71;

// Reads up to 19 lines into texts; texts without a line keep what they held.
// False when the file cannot be opened.
bool read_ctrl_macros(const std::string& path, CtrlMacroTexts& texts);
// A line as the reader keeps it: trailing blanks, control characters and
// bytes of 128 or more go, but never the first character.
std::string trimmed_ctrl_macro(std::string text);

}  // namespace tolvek
