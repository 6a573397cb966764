// The shared screen settings: 2000 bytes stored unchanged as QOVIEW.QOB
// (colour scheme, character slots, run log). Bytes this program does not use
// are carried through as they were.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tolvek {

class ScreenSettings {
 public:
  static constexpr size_t SIZE = 2000;
  static constexpr size_t FG_COLORS = 0;
  static constexpr size_t BG_COLORS = 20;
  static constexpr size_t SCHEME_CHARS = 60;
  static constexpr size_t RUN_LOG = 198;
  static constexpr size_t RUN_LOG_SLOT = 72;
  static constexpr int RUN_LOG_SLOTS = 25;
  // The slots the log takes in turn, 1 to 21; slot 0 and the last three are
  // never written.
  static constexpr int RUN_LOG_LINES = 21;
  static constexpr size_t RUN_LOG_COUNT = 1998;

  std::array<uint8_t, SIZE>& bytes() { return bytes_; }
  const std::array<uint8_t, SIZE>& bytes() const { return bytes_; }

  // Colours and character of a colour-scheme entry, from their low bytes.
  uint8_t foreground(int entry) const { return bytes_[FG_COLORS + 2 * entry]; }
  uint8_t background(int entry) const { return bytes_[BG_COLORS + 4 * entry]; }
  uint8_t character(int slot) const { return bytes_[SCHEME_CHARS + 2 * slot]; }

  void set_foreground(int entry, int16_t colour);
  void set_background(int entry, int32_t colour);
  int16_t slot_value(int slot) const;
  void set_slot_value(int slot, int16_t value);

  std::string run_log(int slot) const;
  void set_run_log(int slot, std::string_view text);
  int16_t run_log_count() const;
  void set_run_log_count(int16_t count);

 private:
  std::array<uint8_t, SIZE> bytes_{};
};

// Colour-scheme entries, by role.
inline constexpr int ENTRY_DATA = 1;
inline constexpr int ENTRY_FRAME = 2;
inline constexpr int ENTRY_LABEL = 3;
inline constexpr int ENTRY_MENU = 4;
inline constexpr int ENTRY_HELP = 5;
inline constexpr int ENTRY_TITLE = 6;
inline constexpr int ENTRY_MESSAGE = 7;
inline constexpr int ENTRY_BACKDROP = 8;

// The settings of this run, where they were found (else "QOVIEW.QOB"), and
// the run-log slot of this run.
ScreenSettings& screen_settings();
std::string& screen_settings_path();
int16_t& run_log_slot();

void default_screen_settings(bool monochrome);
void load_screen_settings();
void open_run_log_entry(std::string_view title);
void close_run_log_entry();

}  // namespace tolvek
