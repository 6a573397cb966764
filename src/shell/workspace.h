// All state that outlives a screen. One instance, reset at every start.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "records/record_list.h"
#include "screen/screen_settings.h"
#include "shell/control_codes.h"
#include "shell/module_layout.h"
#include "shell/module_profile.h"

namespace tolvek {

inline constexpr int CTRL_MACRO_COUNT = 19;
// The Ctrl letter whose key types ctrl_macros[i].
inline constexpr std::string_view CTRL_MACRO_LETTERS = "ABCDEFGJKLNPQRSTUVW";
static_assert(CTRL_MACRO_LETTERS.size() == CTRL_MACRO_COUNT);
inline constexpr size_t CURRENT_PATH_MAX = 83;
inline constexpr size_t TEXT_MAX = 71;  // a 72-byte field
inline constexpr size_t COMMAND_INPUT_MAX = 75;

struct Workspace {
  ModuleProfile profile;
  ScreenSettings settings;
  ModuleLayout layout;

  std::string profile_name;

  // Record screen position.
  int32_t current_record = 0;
  int16_t current_line = 0;
  int16_t current_column = 0;

  RecordList records;
  int16_t sort_field = 0;
  int16_t sort_mode = 0;

  std::string current_path;
  std::string start_directory;
  std::string screen_settings_path;
  std::string find_pattern;
  std::string command_input;
  uint16_t shift_state = 0;
  int16_t run_log_slot = 0;
  std::array<std::string, CTRL_MACRO_COUNT> ctrl_macros;

  // The loaded file, made absolute, when its load had to cut or drop some of
  // it: the first save that would replace it asks first. Empty otherwise.
  std::string cut_collection;
  // A message for row 0 over the record screen until the next key; 0 for none.
  int16_t record_notice = 0;
  // Where start-up found or created TOLVEK.QOB: the only place it is written.
  std::string profile_file;

  // The code of the latest arrival at the outer recovery point.
  ControlCode current_code = 0;
  // Whether the record screen has set its inner recovery point in this run.
  bool record_screen_entered = false;
};

extern Workspace workspace;

}  // namespace tolvek
