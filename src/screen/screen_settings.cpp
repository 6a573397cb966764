/*
 * Reads and writes the settings block's fields at fixed byte offsets, fills it with defaults and
 * loads it from disk. Opening a run-log entry picks a slot and remembers it in run_log_slot();
 * closing adds the end time to that same slot, so opening must come first. Both change only the
 * block in memory.
 */
#include "screen/screen_settings.h"

#include "os/block_file.h"
#include "os/clock.h"
#include "os/directory.h"
#include "os/fixed_field.h"
#include "os/path_lookup.h"
#include "screen/video.h"

namespace tolvek {

// The caller must keep entry within 0 to 9: ten 2-byte values fill bytes 0 to 19, and entry 10
// would overwrite the background colours that start at 20.
void ScreenSettings::set_foreground(int entry, int16_t colour) {
  put_int16(bytes_.data() + FG_COLORS + 2 * entry, colour);
}

void ScreenSettings::set_background(int entry, int32_t colour) {
  put_int32(bytes_.data() + BG_COLORS + 4 * entry, colour);
}

int16_t ScreenSettings::slot_value(int slot) const {
  return get_int16(bytes_.data() + SCHEME_CHARS + 2 * slot);
}

void ScreenSettings::set_slot_value(int slot, int16_t value) {
  put_int16(bytes_.data() + SCHEME_CHARS + 2 * slot, value);
}

std::string ScreenSettings::run_log(int slot) const {
  return get_text(bytes_.data() + RUN_LOG + RUN_LOG_SLOT * slot, RUN_LOG_SLOT);
}

// Slot 24 is the last: it covers bytes 1926 to 1997 and ends just before the run-log count at
// 1998.
void ScreenSettings::set_run_log(int slot, std::string_view text) {
  put_text(bytes_.data() + RUN_LOG + RUN_LOG_SLOT * slot, RUN_LOG_SLOT, text);
}

int16_t ScreenSettings::run_log_count() const { return get_int16(bytes_.data() + RUN_LOG_COUNT); }

void ScreenSettings::set_run_log_count(int16_t count) {
  put_int16(bytes_.data() + RUN_LOG_COUNT, count);
}

namespace {

struct SchemeDefault {
  int entry;
  int16_t colour_fg, colour_bg, mono_fg, mono_bg;
};

constexpr SchemeDefault SCHEME_DEFAULTS[] = {
    {1, 15, 1, 0, 15},  {2, 12, 0, 15, 0}, {3, 0, 15, 0, 15}, {4, 15, 0, 15, 0},
    {5, 0, 15, 0, 15},  {6, 12, 0, 15, 0}, {7, 1, 15, 15, 0}, {8, 0, 15, 0, 15},
};

struct SlotDefault {
  int slot;
  int16_t value;
};

constexpr SlotDefault SLOT_DEFAULTS[] = {{2, 196}, {4, 205}, {5, 176}, {6, 177}, {7, 178}};

constexpr int16_t BACKDROP_COLOUR = static_cast<int16_t>(0xFFB1);
constexpr int16_t BACKDROP_MONOCHROME = static_cast<int16_t>(0xFFDB);

}  // namespace

void default_screen_settings(bool monochrome) {
  ScreenSettings& s = screen_settings();
  // Blanks go in first, since the steps below replace chosen slots.
  for (int slot = 0; slot < 30; ++slot) s.set_slot_value(slot, 32);
  for (const SlotDefault& d : SLOT_DEFAULTS) s.set_slot_value(d.slot, d.value);
  s.set_slot_value(8, monochrome ? BACKDROP_MONOCHROME : BACKDROP_COLOUR);
  for (const SchemeDefault& d : SCHEME_DEFAULTS) {
    s.set_foreground(d.entry, monochrome ? d.mono_fg : d.colour_fg);
    s.set_background(d.entry, monochrome ? d.mono_bg : d.colour_bg);
  }
}

void load_screen_settings() {
  // Kept absolute: the file stays the same one after a change of directory.
  screen_settings_path() = absolute_path(locate_with_fallback("QOVIEW.QOB"));
  auto& block = screen_settings().bytes();
  if (read_block_file(screen_settings_path(), block.data(), block.size()) == block.size()) {
    return;
  }
  // A short file is damaged: none of its bytes are kept.
  block.fill(0);
  // The zeroed block leaves the run-log count at 0, so the next entry opened takes slot 1.
  default_screen_settings(console().monochrome());
  // Start-up goes on with the defaults in memory when the file cannot be made.
  (void)write_block_file(screen_settings_path(), block.data(), block.size());
}

void open_run_log_entry(std::string_view title) {
  ScreenSettings& s = screen_settings();
  int16_t count = s.run_log_count();
  // A count of 20 moves on to slot 21, while 21 drops to 0 and so reuses slot 1, as does a
  // negative count.
  if (count < 0 || count >= ScreenSettings::RUN_LOG_LINES) count = 0;
  ++count;
  s.set_run_log_count(count);
  run_log_slot() = count;
  s.set_run_log(count, std::string(title) + "   " + local_time_text() + "   ");
}

void close_run_log_entry() {
  ScreenSettings& s = screen_settings();
  const std::string line = s.run_log(run_log_slot());
  // Joined before the length test, so that the whole line is measured against the 71 characters
  // allowed. A line of 10 characters or fewer, such as an empty slot, is left alone.
  const std::string closed = line + local_time_text() + "\n";
  // A close time that would not fit whole is left out rather than cut.
  if (line.size() > 10 && line.size() < 65 && closed.size() <= ScreenSettings::RUN_LOG_SLOT - 1) {
    s.set_run_log(run_log_slot(), closed);
  }
}

}  // namespace tolvek
