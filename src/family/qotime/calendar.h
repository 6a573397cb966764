// What QOTIME works out, without its screen: month calendars (weeks from
// Monday, the Gregorian calendar throughout), paging by month and year, the
// date and time as shown, and the stopwatch.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace tolvek::family {

struct Month {
  int year = 1;
  int month = 1;  // 1 to 12
  bool operator==(const Month&) const = default;
};

int days_in_month(Month m);
// 0 for Monday to 6 for Sunday.
int weekday(int year, int month, int day);
// Months later (or earlier, when negative), kept within the years 1 to 9999.
Month step_months(Month m, int months);
// The weeks of the month, a row each from Monday; 0 where no day of it falls.
using MonthGrid = std::array<std::array<int, 7>, 6>;
MonthGrid month_grid(Month m);
std::string month_title(Month m);  // "March 1996"

// "Monday, 4 March 1996" and "09:05:00"
std::string long_date(const std::tm& t);
std::string clock_text(const std::tm& t);

// Times in milliseconds of a steady clock.
struct Stopwatch {
  bool running = false;
  int64_t banked = 0;   // run time before the latest start
  int64_t started = 0;  // when it was started, while running
  std::vector<int64_t> laps;

  int64_t elapsed(int64_t now) const { return banked + (running ? now - started : 0); }
  void start_stop(int64_t now);
  void lap(int64_t now);
  void reset() { *this = Stopwatch{}; }
};
// "00:01:23.4"
std::string stopwatch_text(int64_t milliseconds);

}  // namespace tolvek::family
