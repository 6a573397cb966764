// One-line menus on row 23 with a help line on row 24.
#pragma once

#include <string_view>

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

// Shows menu m and returns the index of the chosen item; every other way out
// is a raised control code or a jump. Help lines that name a subject (the
// file a question is about) show `subject` in the place of MENU_SUBJECT.
int run_menu(int menu_id, std::string_view subject = {});
// The display and selection loop of run_menu: an item index, or the code of
// a global key for run_menu to act on.
int run_menu_bar(int menu_id, std::string_view subject = {});

inline constexpr char MENU_SUBJECT = '@';

}  // namespace tolvek
