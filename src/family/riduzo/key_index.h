// Tolvek's keys, screen by screen, as RIDUZO.EXE shows them. Tests press
// each key on its screen and check that it does what its row says.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolvek::family {

struct IndexedKey {
  // The key pressed: Esc, Enter, Tab, S-Tab, BS, Space, Home, End, Up, Down,
  // Left, Right, PgUp, PgDn, Ins, Del, F1 to F10 with S-, C- or A- before
  // them, C-Home, C-End, C-PgDn, C-a for a Ctrl letter, or one character.
  std::string_view key;
  std::string_view does;
  // How the row names its key when it stands for more than the one pressed.
  std::string_view shown = {};
};

struct KeyScreen {
  std::string_view name;
  // Where the keys work, to follow "These keys work ".
  std::string_view where;
  std::vector<IndexedKey> keys;
};

const std::vector<KeyScreen>& key_index();

// The key as a person reads it: "C-F7" is Ctrl-F7, "S-Tab" Shift-Tab.
std::string key_label(const IndexedKey& key);

}  // namespace tolvek::family
