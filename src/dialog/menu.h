// One-line menus on row 23 with a help line on row 24.
#pragma once

#include <string_view>
#include <vector>

#include "screen/console.h"

namespace tolvek {

inline constexpr int MENU_MAIN = 1;
inline constexpr int MENU_MAIN_RECORDS = 2;
inline constexpr int MENU_REPLACE_CONFIRM = 13;
inline constexpr int MENU_HELP = 17;
inline constexpr int MENU_CLEAR_CONFIRM = 29;
inline constexpr int MENU_ALT_F_KEY = 33;
inline constexpr int MENU_ALT_F_FIELD = 45;
inline constexpr int MENU_EXIT = 49;
inline constexpr int MENU_HELP_ON_HELP = 55;
inline constexpr int MENU_DIRECTORY = 62;
inline constexpr int MENU_UTILITIES = 69;
inline constexpr int MENU_UTILITIES_SPECIAL = 70;
inline constexpr int MENU_TABLE = 77;
inline constexpr int MENU_SORT = 84;
inline constexpr int MENU_EDIT = 92;
inline constexpr int MENU_CURSOR = 105;
inline constexpr int MENU_SPECIAL = 126;

// A one-line menu as data: its words (each one character, then lower-case
// letters) and the help line of each, with what is drawn around it.
struct Menu {
  enum class KeysBox { none, with_titles, without_keys_row };

  std::string_view label;
  std::vector<std::string_view> help_lines;
  // Shown in help lines in the place of MENU_SUBJECT (the file a question
  // is about).
  std::string_view subject;
  // The standard function keys box under the help menus.
  KeysBox keys_box = KeysBox::none;
  // The screen stays as it is after a choice, instead of being cleared.
  bool keeps_screen = false;
};

// How a menu was left: an item chosen, Esc (or /), or a key the program
// acts on (handed back at once, the screen as it was).
struct MenuResult {
  enum class Kind { item, escape, key };
  Kind kind = Kind::escape;
  int item = -1;
  Key key{};
};

// The menu engine: shows the menu and waits for the user's choice.
MenuResult run_menu_bar(const Menu& menu);

// A menu of this program's table, with the subject for its help lines.
Menu table_menu(int menu_id, std::string_view subject = {});
// Runs a menu of the table with the program's policy for Esc and for the
// keys that work everywhere, and returns the item chosen; every other way
// out is a jump made by the program's policy.
int run_menu(int menu_id, std::string_view subject = {});
// The same for a menu of the table that the caller has changed, such as a
// question of its own with the table's words.
int run_menu(int menu_id, const Menu& menu);

inline constexpr char MENU_SUBJECT = '@';

}  // namespace tolvek
