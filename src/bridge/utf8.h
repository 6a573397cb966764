// UTF-8, the text encoding of the CSV side.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tolvek {

// What next_utf8 returns for a byte that starts no well-formed character.
inline constexpr char32_t INVALID_UTF8 = 0xFFFFFFFF;

void append_utf8(char32_t code, std::string& out);

// The character that starts at text[pos], moving pos past it. Overlong
// forms, surrogates and code points above U+10FFFF are INVALID_UTF8.
char32_t next_utf8(std::string_view text, size_t& pos);

}  // namespace tolvek
