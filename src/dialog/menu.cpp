#include "dialog/menu.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dialog/key_maps.h"
#include "dialog/menu_table.h"
#include "dialog/status_line.h"
#include "dialog/tab_keys.h"
#include "files/defaults_panel.h"
#include "os/control_codes.h"
#include "os/module_profile.h"
#include "programs/alt_keys.h"
#include "records/record_list.h"
#include "screen/drawing.h"
#include "screen/pc_keys.h"
#include "screen/screen_settings.h"
#include "screen/snapshot.h"
#include "screen/video.h"
#include "shell/exit_sequence.h"
#include "shell/session.h"

namespace tolvek {

namespace {

constexpr std::string_view SELECT_PROMPT = "Select \x10 \x11 ";  // Select ► ◄
constexpr std::string_view MARKER = "\x10";                      // ►

constexpr int16_t KEEP_SCREEN = 1;
constexpr int16_t DISPLAY_MODE_NO_DEFAULTS = 6;

struct PlacedItem {
  int column;
  std::string_view text;
};

std::vector<PlacedItem> place_items(int menu_id) {
  std::vector<PlacedItem> placed;
  int j = 0;
  for (const MenuItem& item : cut_menu_label(menu_slot(menu_id))) {
    placed.push_back({3 + item.start + 2 * j++, item.text});
  }
  return placed;
}

bool has_function_keys_box(int menu_id) {
  return (menu_id == MENU_HELP || menu_id == MENU_HELP_ON_HELP) &&
         session.current_code != CC_HELP_MENU_OVERLAY;
}

void draw_function_keys_box(int menu_id) {
  draw_box(15, 1, 77, 8);
  clear_window(16, 2, 6, 75, ' ');
  // The help-on-help menu has no Keys item, so its box leaves out that row.
  for (int i = menu_id == MENU_HELP_ON_HELP ? 1 : 0; i < 5; ++i) {
    for (const int half : {0, 1}) {
      const FunctionKeyTitle& entry = fkey_title(i + 5 * half);
      const int column = half == 0 ? 6 : 45;
      put_text(entry.label, 16 + i, column, ENTRY_FRAME);
      put_text(std::string(20, ' '), 16 + i, column + 6, ENTRY_DATA);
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

void draw_menu_line(const std::vector<PlacedItem>& items) {
  fill_span(23, 1, 77, ENTRY_MENU);
  for (const PlacedItem& item : items) {
    put_text(item.text, 23, item.column, ENTRY_MENU);
    put_text_reversed(item.text.substr(0, 1), 23, item.column, ENTRY_DATA);
  }
}

// Tab and Space move right, as Right does.
Key menu_key(Key key) {
  if (key.ch == KEY_TAB || key.ch == KEY_SPACE) return {0, SCAN_RIGHT};
  return key;
}

// Keys that run_menu acts on, handed back at once without clearing.
bool is_returned_at_once(int scan) {
  return (scan >= SCAN_SHIFT_F1 && scan <= SCAN_SHIFT_F4) || (scan >= SCAN_F1 && scan <= SCAN_F10) ||
         (scan >= SCAN_ALT_F1 && scan <= SCAN_ALT_F10) ||
         (scan == SCAN_CTRL_F3 && !record_store.records.empty());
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
int item_with_initial(const std::vector<PlacedItem>& items, int ch) {
  const int upper = ch >= 97 && ch <= 127 ? ch - 32 : ch;
  for (size_t i = 0; i < items.size(); ++i) {
    if (static_cast<uint8_t>(items[i].text[0]) == upper) return static_cast<int>(i);
  }
  return -1;
}

// The help line of an item, its subject filled in and cut to the row.
std::string help_line(int menu_id, int item, std::string_view subject) {
  constexpr size_t ROOM = 76;
  std::string line(menu_help_line(menu_id, item));
  if (const size_t at = line.find(MENU_SUBJECT); at != std::string::npos) {
    const size_t fits = ROOM > line.size() - 1 ? ROOM - (line.size() - 1) : 0;
    // A long path shows its end, where the file's own name is.
    const std::string_view shown = subject.size() > fits ? subject.substr(subject.size() - fits) : subject;
    line.replace(at, 1, shown);
  }
  return line.substr(0, ROOM);
}

}  // namespace

int run_menu_bar(int menu_id, std::string_view subject) {
  put_bar_text(SELECT_PROMPT, 0, 64, ENTRY_TITLE);
  fill_span(24, 0, 79, ENTRY_HELP);
  const std::vector<PlacedItem> items = place_items(menu_id);
  const int last = static_cast<int>(items.size()) - 1;
  const bool box = has_function_keys_box(menu_id);
  if (box) draw_function_keys_box(menu_id);
  draw_menu_line(items);
  const bool box_titles = box && menu_id == MENU_HELP;

  int current = 0;
  int chosen = -1;
  while (chosen < 0) {
    fill_span(24, 0, 79, ENTRY_HELP);
    put_text(help_line(menu_id, current, subject), 24, 3, ENTRY_HELP);
    if (box_titles) put_box_title(current, true);
    const int marker_column = items[current].column - 1;
    put_text(MARKER, 23, marker_column, ENTRY_DATA);

    const Key key = menu_key(read_key());
    if (box_titles) put_box_title(current, false);
    if (key.ch == 0 && key.scan == SCAN_SHIFT_F7) {
      save_snapshot();
      continue;
    }
    fill_span(23, marker_column, 1, ENTRY_MENU);

    if (key.ch == 0) {
      if (is_returned_at_once(key.scan)) return key.scan;
      if (key.scan == SCAN_SHIFT_F5) {
        show_ctrl_key_map(0);
        raise_code(CC_HELP_MENU_OVERLAY);
      }
      current = moved(key.scan, current, last);
    } else if (key.ch == KEY_SLASH || key.ch == KEY_ESC) {
      chosen = key.ch;
    } else if (key.ch == KEY_ENTER) {
      chosen = current;
    } else {
      chosen = item_with_initial(items, key.ch);
    }
  }

  // The edit menu opens over the record, which must stay on screen.
  if (menu_id != MENU_EDIT) {
    clear_work_area();
    show_please_wait();
  }
  return chosen;
}

int run_menu(int menu_id, std::string_view subject) {
  if (menu_id == MENU_TABLE || menu_id == MENU_SPECIAL) show_version_box(KEEP_SCREEN);
  if (menu_id == MENU_DIRECTORY ||
      (menu_id <= MENU_MAIN_RECORDS &&
       module_profile.display_mode() != DISPLAY_MODE_NO_DEFAULTS)) {
    show_defaults_panel();
  }

  const int k = run_menu_bar(menu_id, subject);
  switch (k) {
    case KEY_ESC:
    case KEY_SLASH:
      if (menu_id == MENU_MAIN_RECORDS) exit_program();
      if (menu_id == MENU_ALT_F_KEY || menu_id == MENU_TABLE || menu_id == MENU_CURSOR ||
          menu_id == MENU_SPECIAL) {
        raise_code(CC_UTILITIES_MENU);
      }
      raise_code(CC_MAIN_MENU);
    case SCAN_F1:
      raise_code(CC_HELP_KEY);
    case SCAN_CTRL_F3:
      resume_editing();
    case SCAN_SHIFT_F1:
    case SCAN_SHIFT_F2:
      setup_tab_keys(k);
    case SCAN_SHIFT_F3:
      show_alt_f_map();
      raise_code(CC_HELP_MENU_OVERLAY);
    case SCAN_SHIFT_F4:
      edit_alt_key();
    default:
      break;
  }
  if (k > SCAN_F1 && k <= SCAN_F10) raise_code(static_cast<ControlCode>(CC_FUNCTION_KEY_BASE + k));
  if (k >= SCAN_ALT_F1 && k <= SCAN_ALT_F10) run_alt_key(k - SCAN_ALT_F1);
  if (menu_id == MENU_HELP && k == 0) show_version_box(KEEP_SCREEN);
  return k;
}

}  // namespace tolvek
