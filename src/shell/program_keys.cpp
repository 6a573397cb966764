#include "shell/program_keys.h"

#include <cstdint>

#include "dialog/key_maps.h"
#include "dialog/menu.h"
#include "dialog/program_policy.h"
#include "dialog/status_line.h"
#include "dialog/tab_keys.h"
#include "dialog/version_box.h"
#include "files/default_path.h"
#include "files/defaults_panel.h"
#include "os/control_codes.h"
#include "os/directory.h"
#include "os/module_profile.h"
#include "programs/alt_keys.h"
#include "records/record_list.h"
#include "screen/drawing.h"
#include "screen/fit_text.h"
#include "screen/pc_keys.h"
#include "screen/screen_settings.h"
#include "screen/snapshot.h"
#include "shell/exit_sequence.h"
#include "shell/program_outcomes.h"
#include "shell/record_screen.h"
#include "shell/session.h"
#include "shell/summary_screen.h"

namespace tolvek {

namespace {

constexpr int KEEP_SCREEN = 1;

// Where each key of the program's works. A key left at once is acted on by
// act_on_program_key once the widget has ended.
struct ProgramKey {
  uint8_t first, last;
  bool menu, line_editor, file_picker;
};

constexpr ProgramKey PROGRAM_KEYS[] = {
    // first          last             menu   editor  picker
    {SCAN_F1,         SCAN_F10,        true,  true,   true},
    {SCAN_SHIFT_F1,   SCAN_SHIFT_F3,   true,  true,   false},
    {SCAN_SHIFT_F4,   SCAN_SHIFT_F4,   true,  false,  false},
    {SCAN_SHIFT_F5,   SCAN_SHIFT_F5,   true,  true,   false},
    {SCAN_ALT_F1,     SCAN_ALT_F10,    true,  false,  false},
    {SCAN_CTRL_F3,    SCAN_CTRL_F3,    true,  false,  false},
};

bool works_in(const ProgramKey& key, KeyContext context) {
  switch (context) {
    case KeyContext::menu: return key.menu;
    case KeyContext::line_editor: return key.line_editor;
    case KeyContext::file_picker: return key.file_picker;
  }
  return false;
}

KeyUse take_program_key(Key key, KeyContext context) {
  if (key.ch != 0) return KeyUse::none;
  // A snapshot of the screen as it stands, wherever the user is.
  if (key.scan == SCAN_SHIFT_F7) {
    save_snapshot();
    return KeyUse::done;
  }
  // The summary keys end the edit of a record line only; in a prompt they
  // are nothing.
  if (is_summary_key(key.scan)) {
    return context == KeyContext::line_editor && record_screen().editing ? KeyUse::leave : KeyUse::none;
  }
  // Back to the record screen only when there is one to go back to.
  if (key.scan == SCAN_CTRL_F3 && record_store().records.empty()) return KeyUse::none;
  for (const ProgramKey& k : PROGRAM_KEYS) {
    if (key.scan >= k.first && key.scan <= k.last && works_in(k, context)) return KeyUse::leave;
  }
  return KeyUse::none;
}

void act_on_program_key(Key key, KeyContext) {
  const int scan = key.scan;
  if (scan == SCAN_F1) go_to(Destination::help_key);
  if (scan > SCAN_F1 && scan <= SCAN_F10) go_to_launcher_item(scan - SCAN_F1);
  if (scan >= SCAN_ALT_F1 && scan <= SCAN_ALT_F10) run_alt_key_then_menu(scan - SCAN_ALT_F1);
  switch (scan) {
    case SCAN_SHIFT_F1:
    case SCAN_SHIFT_F2:
      if (!setup_tab_keys(scan)) go_to(Destination::main_menu);
      go_to(Destination::main_menu, MessageId::tab_keys_reset);
    case SCAN_SHIFT_F3:
      show_alt_f_map();
      go_to(Destination::help_menu_overlay);
      break;
    case SCAN_SHIFT_F4:
      go_to_after_alt_key_entry(edit_alt_key());
      break;
    case SCAN_SHIFT_F5:
      show_ctrl_key_map(0);
      go_to(Destination::help_menu_overlay);
      break;
    case SCAN_CTRL_F3:
      resume_editing();
      break;
    default:
      break;
  }
}

void escape_menu(int menu_id) {
  if (menu_id == MENU_MAIN_RECORDS) exit_program();
  if (menu_id == MENU_ALT_F_KEY || menu_id == MENU_TABLE || menu_id == MENU_CURSOR || menu_id == MENU_SPECIAL) {
    go_to(Destination::utilities_menu);
  }
  go_to(Destination::main_menu);
}

void before_menu(int menu_id) {
  if (menu_id == MENU_TABLE || menu_id == MENU_SPECIAL) show_version_box(KEEP_SCREEN);
  if (menu_id == MENU_DIRECTORY ||
      (menu_id <= MENU_MAIN_RECORDS && module_profile().display_mode() != DisplayMode::other_module)) {
    show_defaults_panel(!record_store().records.empty());
  }
}

// The launcher's menu over the key maps or the run log leaves them standing.
bool menu_over_screen() { return session().arrival.to == Destination::help_menu_overlay; }

// The collection's path, or with no records the default search pattern,
// which New and Open then offer.
void paint_path_line() {
  constexpr int PATH_LINE_END = 78;  // the columns fill_span gave the line
  const bool default_path = record_store().records.empty();
  if (default_path) make_default_path(session().current_path, true);
  put_text_reversed(default_path ? "Default" : "Path", 22, 2, ENTRY_MENU);
  const int column = default_path ? 10 : 7;
  put_text(fit_text(session().current_path, PATH_LINE_END - column), 22, column, ENTRY_DATA);
}

}  // namespace

ProgramPolicy program_keys_policy() {
  ProgramPolicy policy;
  policy.take_key = take_program_key;
  policy.act_on_key = act_on_program_key;
  policy.escape_menu = escape_menu;
  policy.before_menu = before_menu;
  policy.menu_over_screen = menu_over_screen;
  policy.paint_path_line = paint_path_line;
  return policy;
}

}  // namespace tolvek
