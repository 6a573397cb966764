/*
 * Works out calendar pages, date and time texts and stopwatch times from its arguments alone,
 * never asking a clock itself. Weekdays come from a count of days since 1970, and month_grid
 * places a month's days by the weekday of its first. The Stopwatch methods are given the time by
 * the caller, whose values must all come from the same clock.
 */
#include "family/qotime/calendar.h"

#include <algorithm>
#include <cstdio>

namespace tolvek::family {

namespace {

constexpr const char* MONTH_NAMES[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};
// From Sunday, as tm_wday counts; weekday() counts from Monday and must not index this table.
constexpr const char* DAY_NAMES[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

bool leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Days since 1970-01-01 of a Gregorian date (H. Hinnant's algorithm).
int64_t days_from_civil(int64_t y, int m, int d) {
  // January and February count to the year before, so a leap day comes last in its year and shifts
  // no later month.
  y -= m <= 2;
  // Rounds down for negative years too, which keeps yoe within 0 to 399.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

}  // namespace

int days_in_month(Month m) {
  constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m.month == 2 && leap(m.year) ? 29 : DAYS[m.month - 1];
}

int weekday(int year, int month, int day) {
  // 1970-01-01 was a Thursday, 3 days after a Monday.
  const int64_t days = days_from_civil(year, month, day) + 3;
  // The remainder of a negative number is negative in C++, so dates before 1970 need the added 7.
  return static_cast<int>(((days % 7) + 7) % 7);
}

Month step_months(Month m, int months) {
  // Months counted from year 0, held between January of year 1 and December 9999. January 1996
  // less one is 23951, which gives year 1995 and month 11 + 1 = 12.
  const int index = std::clamp(m.year * 12 + (m.month - 1) + months, 12, 9999 * 12 + 11);
  return {index / 12, index % 12 + 1};
}

MonthGrid month_grid(Month m) {
  MonthGrid grid{};
  const int offset = weekday(m.year, m.month, 1);
  for (int day = 1; day <= days_in_month(m); ++day) {
    // At most 6 + 31 - 1 = 36, so the 42 cells always suffice.
    const int cell = offset + day - 1;
    grid[static_cast<size_t>(cell / 7)][static_cast<size_t>(cell % 7)] = day;
  }
  return grid;
}

std::string month_title(Month m) { return std::string(MONTH_NAMES[m.month - 1]) + " " + std::to_string(m.year); }

std::string long_date(const std::tm& t) {
  return std::string(DAY_NAMES[t.tm_wday % 7]) + ", " + std::to_string(t.tm_mday) + " " +
         MONTH_NAMES[t.tm_mon % 12] + " " + std::to_string(t.tm_year + 1900);
}

std::string clock_text(const std::tm& t) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.tm_hour % 100, t.tm_min % 100, t.tm_sec % 100);
  return text;
}

void Stopwatch::start_stop(int64_t now) {
  // Started at 1000 and stopped at 4000, it banks 3000. Started again at 9000, it shows 3500 at
  // 9500.
  if (running) banked += now - started;
  started = now;
  running = !running;
}

void Stopwatch::lap(int64_t now) {
  // Stores the whole run time so far, not the time since the last lap; ignored while stopped.
  if (running) laps.push_back(elapsed(now));
}

std::string stopwatch_text(int64_t milliseconds) {
  // Cut, not rounded: 83456 ms are 834 tenths, shown as "00:01:23.4".
  const int64_t tenths = std::max<int64_t>(milliseconds, 0) / 100;
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld.%lld", static_cast<long long>(tenths / 36000),
                static_cast<long long>(tenths / 600 % 60), static_cast<long long>(tenths / 10 % 60),
                static_cast<long long>(tenths % 10));
  return text;
}

}  // namespace tolvek::family
