#include "programs/run_log_view.h"

#include "dialog/status_line.h"
#include "screen/drawing.h"
#include "screen/screen_settings.h"
#include "screen/video.h"

namespace tolvek {

namespace {

constexpr int16_t SINGLE_LINE = 196;

struct Placed {
  int row, column;
  const char* text;
};

// The arrows beside the box, and the headings on its top border.
constexpr Placed ARROWS[] = {
    {20, 6, "\x1e"}, {21, 6, "\xb3"}, {22, 6, "\xc0\xc4\xd9"},
    {20, 71, "\x1e"}, {21, 71, "\xb3"}, {22, 69, "\xc0\xc4\xd9"},
};
constexpr Placed HEADINGS[] = {
    {1, 9, "PROGRAM"}, {1, 18, "OPEN DATE AND TIME"}, {1, 45, "CLOSE DATE AND TIME"},
};

}  // namespace

void show_run_log() {
  const int16_t frame = screen_settings().slot_value(ENTRY_FRAME);
  reset_screen();
  show_status(HINT_ESC_MAIN, MessageId::runtime_status);
  // Slots in slot order, not in time order; slot 0 is never used.
  for (int i = 1; i <= ScreenSettings::RUN_LOG_LINES; ++i) put_text(screen_settings().run_log(i), i + 1, 9, ENTRY_DATA);
  // The box goes over the entries, in single lines whatever the frame.
  screen_settings().set_slot_value(ENTRY_FRAME, SINGLE_LINE);
  draw_box(1, 8, 62, 23);
  screen_settings().set_slot_value(ENTRY_FRAME, frame);
  for (const Placed& p : ARROWS) put_text(p.text, p.row, p.column, ENTRY_FRAME);
  for (const Placed& p : HEADINGS) put_text(p.text, p.row, p.column, ENTRY_LABEL);
}

}  // namespace tolvek
