// The code page 437 glyphs the dialogs draw, by name. Texts that hold them
// are byte strings with the glyph's code written out, e.g. "Select \x10 \x11 ".
#pragma once

#include <cstdint>

namespace tolvek::glyph {

inline constexpr uint8_t POINTER_RIGHT = 16;       // ►
inline constexpr uint8_t POINTER_LEFT = 17;        // ◄
inline constexpr uint8_t LIGHT_SHADE = 176;        // ░
inline constexpr uint8_t DOUBLE_LEFT_JOIN = 181;   // ╡
inline constexpr uint8_t SINGLE_LINE = 196;        // ─
inline constexpr uint8_t DOUBLE_RIGHT_JOIN = 198;  // ╞
inline constexpr uint8_t DOUBLE_LINE = 205;        // ═
inline constexpr uint8_t DOUBLE_CROSSING = 215;    // ╫
inline constexpr uint8_t FULL_BLOCK = 219;         // █
inline constexpr uint8_t LOWER_HALF = 220;         // ▄
inline constexpr uint8_t LEFT_HALF = 221;          // ▌
inline constexpr uint8_t RIGHT_HALF = 222;         // ▐
inline constexpr uint8_t UPPER_HALF = 223;         // ▀

}  // namespace tolvek::glyph
