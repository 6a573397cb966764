// A fresh program state on the in-memory console for tests that drive one
// dialog at a time: keys in by name, rows and cell colours out.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "records/module_defaults.h"
#include "records/module_layout.h"
#include "records/record_list.h"
#include "screen/memory_console.h"
#include "screen/screen_settings.h"
#include "screen/video.h"
#include "shell/workspace.h"
#include "support/scenario.h"

namespace tolvek::testing {

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    attach_console(console_);
    apply_module_defaults();
    default_screen_settings(false);
    reset_screen();  // a cleared 80 x 25 screen, as start-up leaves it
  }

  // Keys by name, separated by blanks, as Scenario::keys understands them.
  void keys(std::string_view names) {
    std::istringstream in{std::string(names)};
    std::string name;
    while (in >> name) console_.push_key(key_named(name));
  }
  // Every character of text as typed.
  void type(std::string_view text) {
    for (char c : text) console_.push_key(key_named(std::string_view(&c, 1)));
  }

  // The grid as drawn (not only as last shown), one row as CP437 bytes.
  static std::string row(int r) {
    std::string text;
    for (const Cell& cell : screen_grid()[r]) text += static_cast<char>(cell.ch);
    return text;
  }
  static std::string text_at(int r, int c, size_t length) { return row(r).substr(c, length); }
  static Cell cell(int r, int c) { return screen_grid()[r][c]; }
  // The attribute a cell drawn in colour-scheme entry e carries.
  static uint8_t entry_attribute(int e) {
    return static_cast<uint8_t>(((screen_settings().background(e) & 0x07) << 4) |
                                (screen_settings().foreground(e) & 0x0F));
  }
  // The same with the entry's colours exchanged, as put_text_reversed draws.
  static uint8_t reversed_attribute(int e) {
    return static_cast<uint8_t>(((screen_settings().foreground(e) & 0x07) << 4) |
                                (screen_settings().background(e) & 0x0F));
  }

  Workspace workspace_;
  WorkspaceInUse in_use_{workspace_};
  MemoryConsole console_;
};

// One record in the list for the length of a test.
struct OneRecord {
  OneRecord() {
    std::string lines[ModuleLayout::MAX_FIELDS];
    for (std::string& line : lines) line = "\n";
    insert_record(lines, 1);
  }
  ~OneRecord() { record_store().records.clear(); }
};

}  // namespace tolvek::testing
