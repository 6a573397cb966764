/*
 * Paints row 0 with title, key hint and message, and row 22 where the message asks for it.
 * show_status looks the texts up by code and works in a fixed order: first the version box, then
 * the path line, then the texts. The message alone can be redrawn through show_status_message.
 */
#include "dialog/status_line.h"

#include <algorithm>
#include <string>

#include "dialog/message_table.h"
#include "dialog/program_policy.h"
#include "dialog/version_box.h"
#include "os/module_profile.h"
#include "screen/drawing.h"
#include "screen/fit_text.h"
#include "screen/screen_settings.h"

namespace tolvek {

namespace {

constexpr int MESSAGE_CENTRE = 44;
// The message's own cells of row 0, columns 29 to 60; the indicators follow.
constexpr int MESSAGE_FIRST = 29;

void show_path_line() {
  fill_span(22, 0, 78, ENTRY_MENU);
  // Without a painter in the policy the row keeps just the fill.
  if (program_policy().paint_path_line) program_policy().paint_path_line();
}

// Nine characters start at 44 - 4 = 40; 32 would start at 28, so they are moved to 29 and end at
// column 60.
void put_centred_message(std::string_view shown) {
  const int centred = MESSAGE_CENTRE - static_cast<int>(shown.size()) / 2;
  put_bar_text(shown, 0, std::max(centred, MESSAGE_FIRST), ENTRY_MESSAGE);
}

// A message that fits, as nearly all do, is shown as it is, without a copy.
void put_message(std::string_view message) {
  if (message.size() <= static_cast<size_t>(MESSAGE_ROOM)) {
    put_centred_message(message);
  } else {
    put_centred_message(fit_text(message, MESSAGE_ROOM));
  }
}

}  // namespace

void show_status(int16_t hint, MessageId message, StatusOver over) {
  if (over == StatusOver::cleared_screen && message != MessageId::record_label &&
      message_clears_work_area(message)) {
    show_version_box(0);
  }
  if (message_shows_path(message)) show_path_line();
  show_status_texts(module_profile().module_title(), hint_text(hint), message_text(message));
}

void show_status_texts(std::string_view title, std::string_view hint, std::string_view message) {
  put_bar_text(title, 0, 2, ENTRY_TITLE);
  put_text(hint, 0, 10, ENTRY_TITLE);
  put_message(message);
}

void show_status_message(MessageId message) { put_message(message_text(message)); }

}  // namespace tolvek
