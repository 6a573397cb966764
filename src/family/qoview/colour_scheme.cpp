/*
 * Treats the scheme as fields at fixed offsets in the settings block: two bytes for a foreground,
 * four for a background, two for a slot's character. The setters write the first byte of a field,
 * while copy_scheme moves whole fields, so their offsets must agree.
 */
#include "family/qoview/colour_scheme.h"

#include <cstring>

namespace tolvek::family {

namespace {

constexpr std::string_view COLOUR_NAMES[] = {
    "Black", "Blue",   "Green",   "Cyan",   "Red",   "Magenta", "Brown",  "Grey",
    "D.grey", "L.blue", "L.green", "L.cyan", "L.red", "L.mag.",  "Yellow", "White",
};

void copy_bytes(const ScreenSettings& from, ScreenSettings& to, size_t offset, size_t size) {
  std::memcpy(to.bytes().data() + offset, from.bytes().data() + offset, size);
}

}  // namespace

// The mask keeps any number inside the 16 names: 20 gives 20 & 15 = 4, "Red".
std::string_view colour_name(int colour) { return COLOUR_NAMES[colour & 15]; }

void set_foreground_colour(ScreenSettings& s, int entry, uint8_t colour) {
  s.bytes()[ScreenSettings::FG_COLORS + 2 * entry] = colour;
}

void set_background_colour(ScreenSettings& s, int entry, uint8_t colour) {
  s.bytes()[ScreenSettings::BG_COLORS + 4 * entry] = colour;
}

void set_slot_character(ScreenSettings& s, int slot, uint8_t character) {
  s.bytes()[ScreenSettings::SCHEME_CHARS + 2 * slot] = character;
}

void copy_scheme(const ScreenSettings& from, ScreenSettings& to) {
  for (int entry = FIRST_ENTRY; entry <= LAST_ENTRY; ++entry) {
    copy_bytes(from, to, ScreenSettings::FG_COLORS + 2 * entry, 2);
    copy_bytes(from, to, ScreenSettings::BG_COLORS + 4 * entry, 4);
  }
  for (int slot = FIRST_SLOT; slot <= LAST_SLOT; ++slot) copy_bytes(from, to, ScreenSettings::SCHEME_CHARS + 2 * slot, 2);
}

ScreenSettings default_scheme(bool monochrome) {
  // The defaults are made in the settings of the run; those are put back.
  const ScreenSettings kept = screen_settings();
  // Writes into the shared settings, so the result must be copied out before the kept block goes
  // back.
  default_screen_settings(monochrome);
  ScreenSettings defaults = screen_settings();
  screen_settings() = kept;
  return defaults;
}

}  // namespace tolvek::family
