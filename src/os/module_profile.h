// The module profile: the 3838 bytes stored unchanged as TOLVEK.QOB.
// Kept as the stored bytes themselves, so that fields this module does not
// use travel through untouched.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tolvek {

// The stops of a new profile and of the reset: every eighth column, 8 to 64.
inline constexpr int DEFAULT_TAB_STOPS[] = {8, 16, 24, 32, 40, 48, 56, 64};
// Only entries 0 to 71 of the table are ever set; 72 to 79 are never stops.
inline constexpr int SETTABLE_TAB_STOPS = 72;

// How the records are shown and written. A stored file may hold any other
// value, which is kept and compared as it is.
enum class DisplayMode : int16_t {
  plain = 0,         // no field labels, no frame
  padded = 4,        // no field labels; every saved line padded to 70 characters
  other_module = 6,  // another program of the family's: no defaults panel
  module = 8,        // this module's own: labels and frame
};

// Where the cursor starts on a field.
enum class CursorMode : int16_t {
  field_start = 0,
  text_end = 1,
  previous_column = 2,  // the column it left the previous field at, within the text
  previous_column_reset = 3,  // as previous_column, from column 0 when the record screen is painted
};

class ModuleProfile {
 public:
  static constexpr size_t SIZE = 3838;
  static constexpr size_t TEXT_FIELD = 72;
  static constexpr int TAB_STOP_COUNT = 80;

  // Offsets of the stored fields.
  static constexpr size_t ALT_COMMANDS = 0;          // entries 0 to 9
  static constexpr size_t ALT_DESCRIPTIONS = 1512;   // entries 21 to 30
  static constexpr size_t DEFAULT_DIRECTORY = 3096;
  static constexpr size_t LAST_FILE_NAME = 3168;
  static constexpr size_t FILE_LIST_FLAG = 3240;
  static constexpr size_t FILE_FILTER = 3242;
  static constexpr size_t TAB_STOPS = 3314;
  static constexpr size_t RECORD_LABEL = 3474;
  static constexpr size_t MODULE_TITLE = 3546;
  static constexpr size_t PROFILE_PATH = 3618;
  static constexpr size_t DISPLAY_MODE = 3690;
  static constexpr size_t CURSOR_MODE = 3692;
  static constexpr size_t TABLE_PATH = 3694;

  std::array<uint8_t, SIZE>& bytes() { return bytes_; }
  const std::array<uint8_t, SIZE>& bytes() const { return bytes_; }

  std::string alt_command(int k) const { return text(ALT_COMMANDS + TEXT_FIELD * k); }
  void set_alt_command(int k, std::string_view t) { set_text(ALT_COMMANDS + TEXT_FIELD * k, t); }
  std::string alt_description(int k) const { return text(ALT_DESCRIPTIONS + TEXT_FIELD * k); }
  void set_alt_description(int k, std::string_view t) {
    set_text(ALT_DESCRIPTIONS + TEXT_FIELD * k, t);
  }

  std::string default_directory() const { return text(DEFAULT_DIRECTORY); }
  void set_default_directory(std::string_view t) { set_text(DEFAULT_DIRECTORY, t); }
  std::string last_file_name() const { return text(LAST_FILE_NAME); }
  void set_last_file_name(std::string_view t) { set_text(LAST_FILE_NAME, t); }
  int16_t file_list_flag() const { return int16(FILE_LIST_FLAG); }
  std::string file_filter() const { return text(FILE_FILTER); }
  void set_file_filter(std::string_view t) { set_text(FILE_FILTER, t); }
  std::string record_label() const { return text(RECORD_LABEL); }
  void set_record_label(std::string_view t) { set_text(RECORD_LABEL, t); }
  std::string module_title() const { return text(MODULE_TITLE); }
  void set_module_title(std::string_view t) { set_text(MODULE_TITLE, t); }
  std::string profile_path() const { return text(PROFILE_PATH); }
  void set_profile_path(std::string_view t) { set_text(PROFILE_PATH, t); }
  std::string table_path() const { return text(TABLE_PATH); }
  void set_table_path(std::string_view t) { set_text(TABLE_PATH, t); }

  DisplayMode display_mode() const { return static_cast<DisplayMode>(int16(DISPLAY_MODE)); }
  void set_display_mode(DisplayMode v) { set_int16(DISPLAY_MODE, static_cast<int16_t>(v)); }
  CursorMode cursor_mode() const { return static_cast<CursorMode>(int16(CURSOR_MODE)); }
  void set_cursor_mode(CursorMode v) { set_int16(CURSOR_MODE, static_cast<int16_t>(v)); }

  // Entry c holds c when screen column c is a tab stop, else 0.
  int16_t tab_stop(int column) const { return int16(TAB_STOPS + 2 * column); }
  void set_tab_stop(int column, int16_t v) { set_int16(TAB_STOPS + 2 * column, v); }

 private:
  std::string text(size_t offset) const;
  void set_text(size_t offset, std::string_view t);
  int16_t int16(size_t offset) const;
  void set_int16(size_t offset, int16_t v);

  std::array<uint8_t, SIZE> bytes_{};
};

// The one profile of this run, read from and written to TOLVEK.QOB.
ModuleProfile& module_profile();

}  // namespace tolvek
