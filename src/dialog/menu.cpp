#include "dialog/menu.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "dialog/menu_table.h"
#include "dialog/program_policy.h"
#include "dialog/status_line.h"
#include "dialog/version_box.h"
#include "screen/drawing.h"
#include "screen/pc_keys.h"
#include "screen/screen_settings.h"
#include "screen/video.h"

namespace tolvek {

namespace {

constexpr std::string_view SELECT_PROMPT = "Select \x10 \x11 ";  // Select ► ◄
constexpr std::string_view MARKER = "\x10";                      // ►

constexpr int KEEP_SCREEN = 1;
// The blanks under a function key's title in the keys box.
constexpr std::string_view TITLE_ROOM = "                    ";
static_assert(TITLE_ROOM.size() == 20);

// Where item j of the menu line is shown: each item two columns further
// right than its place in the label.
int item_column(const MenuItems& items, size_t j) { return 3 + items.items[j].start + 2 * static_cast<int>(j); }

void draw_function_keys_box(Menu::KeysBox kind) {
  draw_box(15, 1, 77, 8);
  clear_window(16, 2, 6, 75, ' ');
  // The help-on-help menu has no Keys item, so its box leaves out that row.
  for (int i = kind == Menu::KeysBox::without_keys_row ? 1 : 0; i < 5; ++i) {
    for (const int half : {0, 1}) {
      const FunctionKeyTitle& entry = fkey_title(i + 5 * half);
      const int column = half == 0 ? 6 : 45;
      put_text(entry.label, 16 + i, column, ENTRY_FRAME);
      put_text(TITLE_ROOM, 16 + i, column + 6, ENTRY_DATA);
      put_text(entry.title, 16 + i, column + 6, ENTRY_DATA);
    }
  }
  put_text("Standard Function Keys", 15, 28, ENTRY_MESSAGE);
}

// Where the help menu's item i has its title in the box.
void put_box_title(int item, bool highlighted) {
  const int row = item < 5 ? 16 + item : 11 + item;
  const int column = item < 5 ? 12 : 51;
  const std::string_view title = fkey_title(item).title;
  if (highlighted) {
    put_text_reversed(title, row, column, ENTRY_DATA);
  } else {
    put_text(title, row, column, ENTRY_DATA);
  }
}

void draw_menu_line(const MenuItems& items) {
  fill_span(23, 1, 77, ENTRY_MENU);
  for (size_t j = 0; j < items.size(); ++j) {
    const std::string_view text = items.items[j].text;
    put_text(text, 23, item_column(items, j), ENTRY_MENU);
    put_text_reversed(text.substr(0, 1), 23, item_column(items, j), ENTRY_DATA);
  }
}

// Tab and Space move right, as Right does.
Key menu_key(Key key) {
  if (key.ch == KEY_TAB || key.ch == KEY_SPACE) return {0, SCAN_RIGHT};
  return key;
}

// The current item after a key without a character; other keys leave it.
int moved(int scan, int current, int last) {
  switch (scan) {
    case SCAN_END: return last;
    case SCAN_HOME: return 0;
    case SCAN_LEFT:
    case SCAN_SHIFT_TAB: return current == 0 ? last : current - 1;
    case SCAN_UP: return current == 0 ? 0 : current - 1;
    case SCAN_RIGHT:
    case SCAN_DOWN: return current == last ? 0 : current + 1;
    default: return current;
  }
}

// The first item whose initial is the character in upper case, or -1.
int item_with_initial(const MenuItems& items, int ch) {
  const int upper = ch >= 97 && ch <= 127 ? ch - 32 : ch;
  for (size_t i = 0; i < items.size(); ++i) {
    if (static_cast<uint8_t>(items.items[i].text[0]) == upper) return static_cast<int>(i);
  }
  return -1;
}

constexpr size_t HELP_ROOM = 76;

// The help line of an item, its subject filled in and cut to the row; a
// line with a subject is put together in `room`. It is drawn at every key.
std::string_view help_line(const Menu& menu, int item, std::array<char, HELP_ROOM>& room) {
  const std::string_view subject = menu.subject;
  const std::string_view line =
      item < static_cast<int>(menu.help_lines.size()) ? menu.help_lines[item] : std::string_view();
  const size_t at = line.find(MENU_SUBJECT);
  if (at == std::string_view::npos) return line.substr(0, HELP_ROOM);
  const size_t fits = HELP_ROOM > line.size() - 1 ? HELP_ROOM - (line.size() - 1) : 0;
  // A long path shows its end, where the file's own name is.
  const std::string_view shown = subject.size() > fits ? subject.substr(subject.size() - fits) : subject;
  size_t length = 0;
  for (const std::string_view part : {line.substr(0, at), shown, line.substr(at + 1)}) {
    const size_t taken = std::min(part.size(), HELP_ROOM - length);
    std::copy_n(part.data(), taken, room.data() + length);
    length += taken;
  }
  return {room.data(), length};
}

}  // namespace

Menu table_menu(int menu_id, std::string_view subject) {
  Menu menu;
  menu.label = menu_slot(menu_id);
  const size_t items = cut_menu_label(menu.label).size();
  menu.help_lines.reserve(items);
  for (size_t i = 0; i < items; ++i) {
    menu.help_lines.push_back(menu_help_line(menu_id, static_cast<int>(i)));
  }
  menu.subject = subject;
  const ProgramPolicy& policy = program_policy();
  const bool over_screen = policy.menu_over_screen && policy.menu_over_screen();
  if ((menu_id == MENU_HELP || menu_id == MENU_HELP_ON_HELP) && !over_screen) {
    menu.keys_box = menu_id == MENU_HELP ? Menu::KeysBox::with_titles : Menu::KeysBox::without_keys_row;
  }
  // The edit menu opens over the record, which must stay on screen.
  menu.keeps_screen = menu_id == MENU_EDIT;
  return menu;
}

MenuResult run_menu_bar(const Menu& menu) {
  put_bar_text(SELECT_PROMPT, 0, 64, ENTRY_TITLE);
  // The label's words in place: a menu line is placed for every menu shown.
  const MenuItems items = cut_menu_label(menu.label);
  const int last = static_cast<int>(items.size()) - 1;
  if (menu.keys_box != Menu::KeysBox::none) draw_function_keys_box(menu.keys_box);
  draw_menu_line(items);
  const bool box_titles = menu.keys_box == Menu::KeysBox::with_titles;

  int current = 0;
  MenuResult result;
  std::array<char, HELP_ROOM> help_room;
  // The help line is drawn anew only after a key that moved the current item
  // or drew over the screen: most keys typed on a menu leave both as they were.
  int help_shown = -1;
  for (;;) {
    if (help_shown != current) {
      fill_span(24, 0, 79, ENTRY_HELP);
      put_text(help_line(menu, current, help_room), 24, 3, ENTRY_HELP);
      help_shown = current;
    }
    if (box_titles) put_box_title(current, true);
    const int marker_column = item_column(items, static_cast<size_t>(current)) - 1;
    put_text(MARKER, 23, marker_column, ENTRY_DATA);

    const Key key = menu_key(read_key());
    if (box_titles) put_box_title(current, false);
    const KeyUse use = take_key(key, KeyContext::menu);
    if (use == KeyUse::done) {
      help_shown = -1;
      continue;
    }
    fill_span(23, marker_column, 1, ENTRY_MENU);

    if (use == KeyUse::leave) return {MenuResult::Kind::key, -1, key};
    if (key.ch == 0) {
      current = moved(key.scan, current, last);
      continue;
    }
    if (key.ch == KEY_SLASH || key.ch == KEY_ESC) {
      result = {MenuResult::Kind::escape, -1, key};
      break;
    }
    const int chosen = key.ch == KEY_ENTER ? current : item_with_initial(items, key.ch);
    if (chosen >= 0) {
      result = {MenuResult::Kind::item, chosen, key};
      break;
    }
  }

  if (!menu.keeps_screen) {
    clear_work_area();
    show_please_wait();
  }
  return result;
}

int run_menu(int menu_id, std::string_view subject) { return run_menu(menu_id, table_menu(menu_id, subject)); }

int run_menu(int menu_id, const Menu& menu) {
  const ProgramPolicy& policy = program_policy();
  if (policy.before_menu) policy.before_menu(menu_id);
  const MenuResult result = run_menu_bar(menu);
  switch (result.kind) {
    case MenuResult::Kind::escape:
      if (policy.escape_menu) policy.escape_menu(menu_id);
      return -1;
    case MenuResult::Kind::key:
      act_on_key(result.key, KeyContext::menu);
      return -1;
    case MenuResult::Kind::item:
      if (menu_id == MENU_HELP && result.item == 0) show_version_box(KEEP_SCREEN);
      return result.item;
  }
  return -1;
}

}  // namespace tolvek
