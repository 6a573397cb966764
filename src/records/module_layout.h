// What makes this program the coin-record module: field labels, their
// screen layout and the ordering of new records. Not stored.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tolvek {

struct EditorWindow {
  int16_t top = 0, left = 0, width = 0, height = 0;
};

struct ModuleLayout {
  static constexpr int MAX_FIELDS = 25;

  int16_t line_count = 0;
  int16_t field_count = 0;
  EditorWindow editor_window;
  std::array<std::string, MAX_FIELDS> field_labels;
  std::array<int16_t, MAX_FIELDS> field_row{};
  std::array<int16_t, MAX_FIELDS> field_label_column{};
  std::array<int16_t, MAX_FIELDS> field_value_column{};
  std::array<int16_t, MAX_FIELDS> field_width{};
};

ModuleLayout& module_layout();

}  // namespace tolvek
