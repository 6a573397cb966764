#include "dialog/version_box.h"

#include <array>
#include <cstddef>
#include <iterator>
#include <string_view>

#include "dialog/glyphs.h"
#include "dialog/status_line.h"
#include "screen/drawing.h"
#include "screen/screen_settings.h"

namespace tolvek {

namespace {

// The product name in large letters, drawn with one stand-in character per
// glyph: # full block, ^ upper half, _ lower half, [ left half, ] right half,
// . light shade, - the single line, so that the first and last lines carry
// on the edges of the single-line box they lie on.
constexpr std::string_view BANNER_ART[] = {
    "______--____--__-----__--__-______-__--__",
    "..##...##..##.##.....##..##.##.....##._#^",
    "..##...##..##.##.....]#..#[.#####..####..",
    "..##...##..##.##......]##[..##.....##.^#_",
    "--^^----^^^^--^^^^^^---^^---^^^^^^-^^--^^",
};

constexpr size_t BANNER_WIDTH = 41;

constexpr bool banner_is_41_wide() {
  for (const std::string_view line : BANNER_ART) {
    if (line.size() != BANNER_WIDTH) return false;
  }
  return true;
}
static_assert(banner_is_41_wide());

constexpr std::string_view VERSION_LINE = " Version 4.2,  Ondrix Software Co. ";
static_assert(VERSION_LINE.size() == 35);

constexpr char banner_glyph(char art) {
  switch (art) {
    case '#': return static_cast<char>(glyph::FULL_BLOCK);
    case '^': return static_cast<char>(glyph::UPPER_HALF);
    case '_': return static_cast<char>(glyph::LOWER_HALF);
    case '[': return static_cast<char>(glyph::LEFT_HALF);
    case ']': return static_cast<char>(glyph::RIGHT_HALF);
    case '.': return static_cast<char>(glyph::LIGHT_SHADE);
    default: return static_cast<char>(glyph::SINGLE_LINE);
  }
}

// The art in glyphs, made once: the box is drawn on every screen change.
constexpr auto BANNER = [] {
  std::array<std::array<char, BANNER_WIDTH>, std::size(BANNER_ART)> lines{};
  for (size_t row = 0; row < lines.size(); ++row) {
    for (size_t i = 0; i < BANNER_WIDTH; ++i) lines[row][i] = banner_glyph(BANNER_ART[row][i]);
  }
  return lines;
}();

}  // namespace

void show_version_box(int keep) {
  if (keep == 0) clear_work_area();

  ScreenSettings& settings = screen_settings();
  const int16_t frame = settings.slot_value(ENTRY_FRAME);
  settings.set_slot_value(ENTRY_FRAME, glyph::DOUBLE_LINE);
  clear_window(4, 15, 3, 50, glyph::FULL_BLOCK);
  draw_box(2, 17, 45, 7);
  settings.set_slot_value(ENTRY_FRAME, glyph::SINGLE_LINE);
  draw_box(3, 14, 51, 5);
  settings.set_slot_value(ENTRY_FRAME, frame);

  for (const int row : {3, 7}) {
    for (const int column : {17, 61}) fill_chars(row, column, glyph::DOUBLE_CROSSING, 1);
  }
  int row = 3;
  for (const auto& line : BANNER) put_text(std::string_view(line.data(), line.size()), row++, 19, ENTRY_MESSAGE);

  fill_chars(8, 21, glyph::DOUBLE_LEFT_JOIN, 1);
  fill_chars(8, 57, glyph::DOUBLE_RIGHT_JOIN, 1);
  put_text_reversed(VERSION_LINE, 8, 22, ENTRY_DATA);
}

}  // namespace tolvek
