/*
 * Runs the clock, calendar and stopwatch on one page. run_clock holds the month shown and the
 * Stopwatch, and each turn draws everything, waits for a key or the next change of the display,
 * and then acts on the key. Wall time gives the date and clock, while a steady clock drives the
 * stopwatch, so setting the system time does not disturb a measurement.
 */
#include "family/qotime/clock_screen.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <string>

#include "family/qotime/calendar.h"
#include "os/clock.h"
#include "screen/drawing.h"
#include "screen/pc_keys.h"
#include "screen/screen_settings.h"
#include "screen/video.h"

namespace tolvek::family {

namespace {

constexpr int CALENDAR_TOP = 8;
constexpr int CALENDAR_LEFT = 4;
constexpr int WATCH_LEFT = 42;
// Laps take rows 12 to 17, the last ones inside the box, whose bottom edge is on row 18.
constexpr int LAPS_SHOWN = 6;
constexpr int POLL_MS = 20;

// Counts from an arbitrary start, so only differences between two results mean anything.
int64_t steady_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::tm local_now() {
  const std::time_t now = current_time();
  std::tm t{};
  localtime_r(&now, &t);
  return t;
}

// tm counts years from 1900 and months from 0; Month uses the plain year and 1 to 12.
Month month_of(const std::tm& t) { return {t.tm_year + 1900, t.tm_mon + 1}; }

void centred(const std::string& text, int row, int left, int width, int entry) {
  put_text(text, row, left + (width - static_cast<int>(text.size())) / 2, entry);
}

void draw_calendar(Month shown, const std::tm& today) {
  clear_window(CALENDAR_TOP + 1, CALENDAR_LEFT + 1, 9, 30, ' ');
  draw_box(CALENDAR_TOP, CALENDAR_LEFT, 32, 11);
  centred(" " + month_title(shown) + " ", CALENDAR_TOP, CALENDAR_LEFT, 32, ENTRY_MESSAGE);
  put_text("Mo  Tu  We  Th  Fr  Sa  Su", CALENDAR_TOP + 2, CALENDAR_LEFT + 3, ENTRY_LABEL);
  // Today is marked only on its own month's page, else the same day number would be marked on
  // every page.
  const bool this_month = shown == month_of(today);
  const MonthGrid grid = month_grid(shown);
  for (int week = 0; week < 6; ++week) {
    for (int day = 0; day < 7; ++day) {
      const int n = grid[static_cast<size_t>(week)][static_cast<size_t>(day)];
      if (n == 0) continue;
      char text[4];
      std::snprintf(text, sizeof text, "%2d", n);
      // Four columns a day, as in the heading: Sunday starts at 4 + 3 + 24 = 31, inside the box.
      const int row = CALENDAR_TOP + 3 + week, column = CALENDAR_LEFT + 3 + day * 4;
      if (this_month && n == today.tm_mday) {
        put_text_reversed(text, row, column, ENTRY_DATA);
      } else {
        // Columns 5 and 6 are Saturday and Sunday, as the grid starts on Monday.
        put_text(text, row, column, day >= 5 ? ENTRY_FRAME : ENTRY_DATA);
      }
    }
  }
}

void draw_stopwatch(const Stopwatch& watch, int64_t now) {
  clear_window(CALENDAR_TOP + 1, WATCH_LEFT + 1, 9, 32, ' ');
  draw_box(CALENDAR_TOP, WATCH_LEFT, 34, 11);
  centred(" Stopwatch ", CALENDAR_TOP, WATCH_LEFT, 34, ENTRY_MESSAGE);
  put_text(stopwatch_text(watch.elapsed(now)), CALENDAR_TOP + 2, WATCH_LEFT + 4, ENTRY_DATA);
  // "Ready" shows only while no time has been measured, as at the start or after a reset.
  put_text(watch.running ? "Running" : watch.elapsed(now) > 0 ? "Stopped" : "Ready", CALENDAR_TOP + 2,
           WATCH_LEFT + 20, ENTRY_LABEL);
  const size_t count = watch.laps.size();
  // Keeps the latest laps in view under their own numbers: with 8 laps first is 2, so Lap 3 to Lap
  // 8 are shown.
  const size_t first = count > LAPS_SHOWN ? count - LAPS_SHOWN : 0;
  for (size_t i = first; i < count; ++i) {
    const int row = CALENDAR_TOP + 4 + static_cast<int>(i - first);
    put_text("Lap " + std::to_string(i + 1), row, WATCH_LEFT + 4, ENTRY_LABEL);
    put_text(stopwatch_text(watch.laps[i]), row, WATCH_LEFT + 12, ENTRY_DATA);
  }
}

}  // namespace

// The value of now must come from steady_ms, like the times stored in watch. The wall time is read
// once here, so that date, clock and marked day agree.
void draw_clock_screen(Month shown, const Stopwatch& watch, int64_t now) {
  const std::tm today = local_now();
  clear_work_area();
  show_family_status("<F1>=Help", "CLOCK AND CALENDAR");
  clear_window(2, 5, 3, 70, ' ');
  draw_box(1, 4, 72, 5);
  centred(long_date(today), 2, 4, 72, ENTRY_DATA);
  centred(clock_text(today), 3, 4, 72, ENTRY_MESSAGE);
  char week[8];
  std::strftime(week, sizeof week, "%V", &today);
  // %V is the ISO 8601 week, written with two digits; atoi drops the leading zero. tm_yday counts
  // from 0, hence the added 1.
  centred("Week " + std::to_string(std::atoi(week)) + ", day " + std::to_string(today.tm_yday + 1) + " of the year", 6, 4, 72, ENTRY_LABEL);
  draw_calendar(shown, today);
  draw_stopwatch(watch, now);
  show_family_keys("Space = Start/stop   L = Lap   R = Reset   F1 = Help   Esc = Leave");
  fill_span(24, 0, 79, ENTRY_HELP);
  put_text("PgUp PgDn month   \x18\x19 year   Home today", 24, 2, ENTRY_HELP);
  set_cursor(24, 0);
}

namespace {

// Whether a key comes within `milliseconds`. The console has no timed read,
// so it is asked again every few milliseconds.
bool key_within(int milliseconds) {
  // Shown before the wait, since the loop may turn many times without coming to read_key.
  show_screen();
  for (int waited = 0; waited < milliseconds; waited += POLL_MS) {
    if (key_waiting()) return true;
    ::usleep(POLL_MS * 1000);
  }
  // Catches a key that came during the last sleep.
  return key_waiting();
}

// Until the next tenth while the stopwatch runs, else until the next second.
int wait_time(const Stopwatch& watch) {
  // With 1234 ms elapsed this waits 66 ms, until the tenth changes. The result is 1 to 100, never
  // 0, so the loop cannot spin without a pause.
  if (watch.running) return 100 - static_cast<int>(watch.elapsed(steady_ms()) % 100);
  using namespace std::chrono;
  const auto now = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  // Aligned to the system clock, so the display changes with the second and not up to a second
  // late.
  return 1000 - static_cast<int>(now % 1000);
}

void run_clock(const Arguments&) {
  // Set once: the page stays on this month even if midnight brings a new one, until a key moves
  // it.
  Month shown = month_of(local_now());
  Stopwatch watch;
  for (;;) {
    draw_clock_screen(shown, watch, steady_ms());
    // No key in time only means the display is due again, so the loop goes back to draw.
    if (!key_within(wait_time(watch))) continue;
    const Key key = read_key();
    if (key.ch == KEY_ESC) return;
    if (key.ch != 0) {
      switch (std::toupper(key.ch)) {
        // The time is taken anew here, as the one used for drawing is older by the wait.
        case ' ': watch.start_stop(steady_ms()); break;
        case 'L': watch.lap(steady_ms()); break;
        case 'R': watch.reset(); break;
        case '+': shown = step_months(shown, 12); break;
        case '-': shown = step_months(shown, -12); break;
        default: break;
      }
      // Keys with a character end here, so the scan codes below are seen only when ch is 0.
      continue;
    }
    switch (key.scan) {
      // A running stopwatch goes on while help is open, because its time is worked out from clock
      // readings and not counted by this loop.
      case SCAN_F1: show_family_help(); break;
      case SCAN_PGUP: case SCAN_LEFT: shown = step_months(shown, -1); break;
      case SCAN_PGDN: case SCAN_RIGHT: shown = step_months(shown, 1); break;
      case SCAN_UP: shown = step_months(shown, -12); break;
      case SCAN_DOWN: shown = step_months(shown, 12); break;
      // Asks for the date again, so it is right even after the program has run past the end of a
      // month.
      case SCAN_HOME: shown = month_of(local_now()); break;
      default: break;
    }
  }
}

}  // namespace

const FamilyProgram QOTIME = {
    .name = "QOTIME",
    .title = "QOTIME",
    .usage = "",
    .help = {"The date and time, updated each second; a month calendar with",
             "today marked; and a stopwatch with laps.",
             "",
             "PgUp, Left   the month before     PgDn, Right  the month after",
             "Up, -        the year before      Down, +      the year after",
             "Home         back to this month",
             "Space        start or stop the stopwatch",
             "L            a lap time           R            reset the stopwatch",
             "Esc          leave"},
    .check_arguments = no_arguments,
    .run = run_clock,
};

}  // namespace tolvek::family
