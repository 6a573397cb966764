/*
 * Formats a broken-down time as fixed English text and supplies the current time from one
 * replaceable source, which local_time_text reads through current_time.
 */
#include "os/clock.h"

#include <cstdio>

namespace tolvek {

namespace {

std::function<std::time_t()> clock_source;

constexpr const char* DAY_NAMES[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* MONTH_NAMES[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

std::string time_text(const std::tm& t) {
  char text[32];
  // The year counts from 1900, so 96 prints as 1996; the remainder by 10000 keeps it to four
  // digits.
  std::snprintf(text, sizeof text, "%s %s %02d %02d:%02d:%02d %04d", DAY_NAMES[t.tm_wday % 7],
                MONTH_NAMES[t.tm_mon % 12], t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec,
                (t.tm_year + 1900) % 10000);
  return text;
}

// An empty clock_source falls through to the system time.
std::time_t current_time() { return clock_source ? clock_source() : std::time(nullptr); }

std::string local_time_text() {
  const std::time_t now = current_time();
  std::tm local{};
  localtime_r(&now, &local);
  return time_text(local);
}

void set_clock(std::function<std::time_t()> clock) { clock_source = std::move(clock); }

}  // namespace tolvek
