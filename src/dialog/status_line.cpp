#include "dialog/status_line.h"

#include <string>

#include "dialog/message_table.h"
#include "files/default_path.h"
#include "os/module_profile.h"
#include "records/record_list.h"
#include "screen/drawing.h"
#include "screen/screen_settings.h"
#include "shell/session.h"

namespace tolvek {

namespace {

constexpr int16_t OVERLAY_BASE = 500;
constexpr int MESSAGE_CENTRE = 44;

void show_path_line() {
  fill_span(22, 0, 78, ENTRY_MENU);
  if (record_store.records.empty()) {
    make_default_path(session.current_path, true);
    put_text_reversed("Default", 22, 2, ENTRY_MENU);
    put_text(session.current_path, 22, 10, ENTRY_DATA);
  } else {
    put_text_reversed("Path", 22, 2, ENTRY_MENU);
    put_text(session.current_path, 22, 7, ENTRY_DATA);
  }
}

}  // namespace

void show_status(int16_t hint, int16_t message) {
  // Decided before the reduction below, so that a code raised over a screen
  // (501) leaves that screen standing.
  if (message >= 1 && message < OVERLAY_BASE && message_clears_work_area(message)) {
    show_version_box(0);
  }
  if (message > OVERLAY_BASE) message = static_cast<int16_t>(message - OVERLAY_BASE);

  put_bar_text(module_profile.module_title(), 0, 2, ENTRY_TITLE);
  put_text(hint_text(hint), 0, 10, ENTRY_TITLE);
  if (message < OVERLAY_BASE && message_shows_path(message)) show_path_line();

  const std::string text = message_text(message);
  put_bar_text(text, 0, MESSAGE_CENTRE - static_cast<int>(text.size()) / 2, ENTRY_MESSAGE);
}

}  // namespace tolvek
