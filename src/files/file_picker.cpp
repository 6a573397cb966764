#include "files/file_picker.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "dialog/status_line.h"
#include "dialog/program_policy.h"
#include "files/default_path.h"
#include "os/directory_search.h"
#include "os/fixed_field.h"
#include "os/module_profile.h"
#include "screen/drawing.h"
#include "screen/pc_keys.h"
#include "screen/screen_settings.h"
#include "screen/video.h"

namespace tolvek {

namespace {

// A command is the scan code of a movement key, or one of these.
inline constexpr int COMMAND_NONE = -1;
inline constexpr int COMMAND_ENTER = -2;


inline constexpr const char* COLUMN_BAR = "\xB3";    // │
inline constexpr const char* NAME_POINTER = "\x10";  // ►

int name_row(int k) { return 1 + k % FILES_PER_COLUMN; }
int name_column(int k) { return 2 + LIST_COLUMN_STEP * (k / FILES_PER_COLUMN); }

void show_name(const NameRefs& names, int k, bool current) {
  const std::string shown = names[k]->substr(0, LISTED_NAME_LENGTH);
  if (current) {
    put_text_reversed(shown, name_row(k), name_column(k), ENTRY_LABEL);
  } else {
    put_text(shown, name_row(k), name_column(k), ENTRY_LABEL);
  }
}

void show_column_bar(int k) { put_text(COLUMN_BAR, name_row(k), name_column(k) - 1, ENTRY_FRAME); }

bool same_ignoring_case(const std::string& a, const std::string& b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

// Lays out the page and returns the position of the last file chosen: the
// same name if it is there, else one that differs only in case, else 0.
int lay_out_page(const NameRefs& names) {
  const std::string last = module_profile().last_file_name();
  const int n = static_cast<int>(names.size());
  int exact = -1;
  int similar = -1;
  for (int k = 0; k < n; ++k) {
    show_name(names, k, false);
    show_column_bar(k);
    if (exact < 0 && *names[k] == last) exact = k;
    if (similar < 0 && same_ignoring_case(*names[k], last)) similar = k;
  }
  return exact >= 0 ? exact : similar >= 0 ? similar : 0;
}

void show_frame(bool more) {
  fill_span(0, 1, 79, ENTRY_TITLE);
  show_status(HINT_ESC_MAIN, MessageId::file_menu);
  fill_span(23, 1, 78, ENTRY_MENU);
  put_bar_text("Select \x10 \x11 ", 0, 64, ENTRY_TITLE);
  const std::string last = module_profile().last_file_name();
  if (last.size() > 1) {
    put_text("Last file was: ", 23, 2, ENTRY_HELP);
    put_text_reversed(last, 23, 17, ENTRY_HELP);
  }
  // Over the end of "Select ► ◄ ", so that the row reads "Select ► ◄ ▲ ▼".
  put_text("\x10 \x11 \x1E \x1F", 0, 71, ENTRY_TITLE);
  if (more) put_text("<F7>=More", 24, 62, ENTRY_HELP);
}

int command_of(Key key) {
  if (key.ch == KEY_ENTER) return COMMAND_ENTER;
  if (key.ch == KEY_TAB) return SCAN_RIGHT;
  if (key.ch == KEY_SPACE) return SCAN_DOWN;
  if (key.ch == 0) return key.scan == SCAN_SHIFT_TAB ? int{SCAN_LEFT} : int{key.scan};
  return COMMAND_NONE;
}

int moved(int command, int k, int n) {
  switch (command) {
    case SCAN_UP: return k > 0 ? k - 1 : k;
    case SCAN_DOWN: return k + 1 < n ? k + 1 : 0;
    case SCAN_HOME: return 0;
    case SCAN_END: return n - 1;
    case SCAN_RIGHT: return k + FILES_PER_COLUMN < n ? k + FILES_PER_COLUMN : k;
    case SCAN_LEFT: return k >= FILES_PER_COLUMN ? k - FILES_PER_COLUMN : k;
    default: return k;
  }
}

}  // namespace

int run_file_list(const NameRefs& names, bool more) {
  const int n = static_cast<int>(names.size());
  int current = lay_out_page(names);
  show_frame(more);
  show_name(names, current, true);
  // Any key that is no command repeats the one before it.
  int command = COMMAND_NONE;
  for (;;) {
    put_text_reversed(NAME_POINTER, name_row(current), name_column(current) - 1, ENTRY_LABEL);
    const Key key = read_key();
    if (key.ch == 0 && key.scan == SCAN_F7 && more) return FILE_LIST_NEXT_PAGE;
    switch (take_key(key, KeyContext::file_picker)) {
      case KeyUse::done:
        continue;
      case KeyUse::leave:
        act_on_key(key, KeyContext::file_picker);
        continue;
      case KeyUse::none:
        break;
    }
    show_column_bar(current);
    if (key.ch == KEY_ESC || key.ch == KEY_SLASH) return FILE_LIST_LEFT;
    if (const int c = command_of(key); c != COMMAND_NONE) command = c;
    show_name(names, current, false);
    if (command == COMMAND_ENTER) return current;
    current = moved(command, current, n);
    show_name(names, current, true);
  }
}

void sort_names(NameRefs& names, int low, int high) {
  const std::string& pivot = *names[(low + high) / 2];
  int i = low;
  int j = high;
  do {
    while (*names[i] < pivot && i < high) ++i;
    while (*names[j] > pivot && j > low) --j;
    if (i <= j) {
      std::swap(names[i], names[j]);
      ++i;
      --j;
    }
  } while (i <= j);
  if (low < j) sort_names(names, low, j);
  if (i < high) sort_names(names, i, high);
}

PickResult pick_file(std::string& path) {
  std::array<std::string, MAX_LISTED_FILES> slots;
  // The caller's path changes only when a file is chosen: it may name the
  // collection in memory.
  std::string pattern;
  make_default_path(pattern, false);
  // The names are joined to the directory that was searched.
  const std::string directory = pattern.substr(0, pattern.rfind('/') + 1);
  DirectorySearch search(pattern);
  const bool found_any = search.found();
  for (bool next_page = false;; next_page = true) {
    if (next_page) {
      clear_work_area();
      show_please_wait();
    }
    NameRefs names;
    while (search.found() && names.size() < slots.size()) {
      slots[names.size()] = search.name();
      names.push_back(&slots[names.size()]);
      search.next();
    }
    const int n = static_cast<int>(names.size());
    if (n >= 1 && module_profile().file_list_flag() == 0) sort_names(names, 0, n - 1);
    if (!found_any) return PickResult::none_found;
    const int picked = run_file_list(names, search.found());
    if (picked == FILE_LIST_LEFT) return PickResult::left;
    // On the next page the search goes on where this one ended.
    if (picked == FILE_LIST_NEXT_PAGE) continue;
    const std::string& chosen = *names[static_cast<size_t>(picked)];
    path = directory + chosen;
    // A cut name would name another file.
    module_profile().set_last_file_name(chosen.size() <= TEXT_MAX ? chosen : "");
    return PickResult::chosen;
  }
}

}  // namespace tolvek
