// The constant texts of the menus: the 129 slots holding every menu's words
// and help lines, and the standard function keys box.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace tolvek {

inline constexpr int MENU_SLOTS = 129;

// The text in a slot of the menu table; unused slots are empty.
std::string_view menu_slot(int slot);
// The help line of item i of a menu (menus 1 and 69 share the next menu's).
std::string_view menu_help_line(int menu_id, int item);

// One word of a menu, with its offset in the label string.
struct MenuItem {
  int start;
  std::string_view text;
};

// No label holds more words than this.
inline constexpr size_t MAX_MENU_ITEMS = 38;

// The words of a label, held in place: a label is cut for every menu drawn.
struct MenuItems {
  std::array<MenuItem, MAX_MENU_ITEMS> items;
  size_t count = 0;

  const MenuItem* begin() const { return items.data(); }
  const MenuItem* end() const { return items.data() + count; }
  size_t size() const { return count; }
};

// Cuts a label string into words: a word is one character of any kind
// followed by lower-case letters (codes 97 to 127).
MenuItems cut_menu_label(std::string_view label);

struct FunctionKeyTitle {
  std::string_view label;
  std::string_view title;
};

inline constexpr int FUNCTION_KEY_TITLES = 10;
// Entry k belongs to item k of the help menu.
const FunctionKeyTitle& fkey_title(int k);

}  // namespace tolvek
