// The part of QOVIEW.QOB that QOVIEW edits: foreground and background of
// scheme entries 1 to 8 and the characters of slots 2 to 8. Only a low byte
// is changed by an edit; every other byte is carried through.
#pragma once

#include <cstdint>
#include <string_view>

#include "screen/screen_settings.h"

namespace tolvek::family {

inline constexpr int FIRST_ENTRY = 1, LAST_ENTRY = 8;
inline constexpr int FIRST_SLOT = 2, LAST_SLOT = 8;

std::string_view colour_name(int colour);

// A new low byte for an entry's colour or a slot's character.
void set_foreground_colour(ScreenSettings& s, int entry, uint8_t colour);
void set_background_colour(ScreenSettings& s, int entry, uint8_t colour);
void set_slot_character(ScreenSettings& s, int slot, uint8_t character);

// Copies the entries and slots QOVIEW edits, whole, from one block to another.
void copy_scheme(const ScreenSettings& from, ScreenSettings& to);
// The defaults Tolvek makes for a colour or a monochrome display.
ScreenSettings default_scheme(bool monochrome);

}  // namespace tolvek::family
