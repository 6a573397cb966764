// QOTIME: month calendars, paging, the clock's texts and the stopwatch.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "family/qotime/calendar.h"
#include "family/qotime/clock_screen.h"
#include "family_run.h"
#include "os/clock.h"
#include "screen/video.h"
#include "shown_screen.h"

namespace tolvek {
namespace {

using family::Month;

// Checks the calendar arithmetic and the stopwatch on given numbers, then the screen against a
// clock fixed at a known moment. Stopwatch calls that depend on the time are handed it in
// milliseconds, so a test plays through seconds without waiting. For the screen, UtcClock has to
// be in place before the program runs and stay until it has ended.
struct Length {
  Month month;
  int days;
};

class MonthLength : public ::testing::TestWithParam<Length> {};

TEST_P(MonthLength, FollowsTheLeapYearRules) {
  EXPECT_EQ(family::days_in_month(GetParam().month), GetParam().days);
}

// 1900 divides by 100 but not by 400 and so has 28 days in February; 2000 divides by 400 and has
// 29.
INSTANTIATE_TEST_SUITE_P(Months, MonthLength,
                         ::testing::Values(Length{{2024, 2}, 29}, Length{{2023, 2}, 28}, Length{{1900, 2}, 28},
                                           Length{{2000, 2}, 29}, Length{{1996, 4}, 30}, Length{{1996, 12}, 31}));

struct Day {
  int year, month, day;
  int weekday;  // 0 Monday
};

class Weekday : public ::testing::TestWithParam<Day> {};

TEST_P(Weekday, OfKnownDates) {
  EXPECT_EQ(family::weekday(GetParam().year, GetParam().month, GetParam().day), GetParam().weekday);
}

// The last day of 1969 and the first of 1970 give 2 and 3, so the count runs on across the start
// of system time. Years 1 and 9999 are the ends of the calendar.
INSTANTIATE_TEST_SUITE_P(Dates, Weekday,
                         ::testing::Values(Day{1970, 1, 1, 3}, Day{1996, 3, 4, 0}, Day{2000, 2, 29, 1},
                                           Day{1969, 12, 31, 2}, Day{1, 1, 1, 0}, Day{9999, 12, 31, 4},
                                           Day{2024, 12, 25, 2}));

TEST(Qotime, AMonthGridStartsOnItsWeekdayAndEndsOnItsLastDay) {
  const family::MonthGrid march = family::month_grid({1996, 3});  // 1 March 1996 was a Friday
  // 0 is a cell without a day. Friday is index 4 counting from Monday, so four of them come before
  // the 1st.
  EXPECT_EQ(march[0], (std::array<int, 7>{0, 0, 0, 0, 1, 2, 3}));
  EXPECT_EQ(march[4], (std::array<int, 7>{25, 26, 27, 28, 29, 30, 31}));
  EXPECT_EQ(march[5], (std::array<int, 7>{}));
  // February 2021 fills exactly four weeks from a Monday.
  const family::MonthGrid february = family::month_grid({2021, 2});
  EXPECT_EQ(february[0][0], 1);
  EXPECT_EQ(february[3][6], 28);
  EXPECT_EQ(february[4], (std::array<int, 7>{}));
  // A month that needs six rows.
  EXPECT_EQ(family::month_grid({2021, 5})[5][0], 31);
}

struct Step {
  Month from;
  int months;
  Month to;
};

class Paging : public ::testing::TestWithParam<Step> {};

TEST_P(Paging, ByMonthsAndYearsWithinTheCalendar) {
  EXPECT_EQ(family::step_months(GetParam().from, GetParam().months), GetParam().to);
}

// A step past either end stays on the first or last month: 12 months on from December 9999 is
// still December 9999.
INSTANTIATE_TEST_SUITE_P(Steps, Paging,
                         ::testing::Values(Step{{1996, 12}, 1, {1997, 1}}, Step{{1996, 1}, -1, {1995, 12}},
                                           Step{{1996, 3}, 12, {1997, 3}}, Step{{1996, 3}, -12, {1995, 3}},
                                           Step{{1, 1}, -1, {1, 1}}, Step{{9999, 12}, 12, {9999, 12}}));

TEST(Qotime, TheStopwatchAddsItsRunsAndKeepsLaps) {
  family::Stopwatch w;
  EXPECT_EQ(w.elapsed(5000), 0);
  w.start_stop(1000);
  EXPECT_EQ(w.elapsed(3500), 2500);
  w.lap(3500);
  w.start_stop(4000);  // stopped after 3 s
  // The run from 1000 to 4000 counts 3000, and the stopped time up to 9000 adds nothing.
  EXPECT_EQ(w.elapsed(9000), 3000);
  w.lap(9000);  // no lap while stopped
  w.start_stop(10000);
  // 3000 from the first run and 500 since the start at 10000.
  EXPECT_EQ(w.elapsed(10500), 3500);
  EXPECT_EQ(w.laps, (std::vector<int64_t>{2500}));
  w.reset();
  EXPECT_FALSE(w.running);
  EXPECT_EQ(w.elapsed(20000), 0);
  EXPECT_TRUE(w.laps.empty());
}

TEST(Qotime, StopwatchTextShowsTenths) {
  EXPECT_EQ(family::stopwatch_text(0), "00:00:00.0");
  // 83456 ms are 1 minute and 23.456 seconds; the tenths are cut, as rounding would give 23.5.
  EXPECT_EQ(family::stopwatch_text(83'456), "00:01:23.4");
  EXPECT_EQ(family::stopwatch_text(36'000'000 * 2 + 61'000), "20:01:01.0");
}

// Holds the time zone at UTC and the clock at one moment for as long as it lives. Both belong to
// the whole process, so the destructor has to undo them, or later tests would see the fixed time.
class UtcClock {
 public:
  explicit UtcClock(std::time_t now) {
    // Copied before TZ is overwritten, since the text getenv points to may not survive that.
    if (const char* tz = std::getenv("TZ")) saved_ = tz;
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    // now is captured by value because the function is called after the constructor has returned.
    set_clock([now] { return now; });
  }
  ~UtcClock() {
    set_clock({});
    if (saved_.empty()) {
      ::unsetenv("TZ");
    } else {
      ::setenv("TZ", saved_.c_str(), 1);
    }
    ::tzset();
  }

 private:
  std::string saved_;
};

// 9559 days and 32700 seconds after the start of 1970, that is 09:05 UTC.
constexpr std::time_t MONDAY_4_MARCH_1996_0905 = 825930300;

// Stands in for the program's own run function so that the stopwatch shows fixed times. read_key
// keeps the drawing up while the queued copies of it are taken, until Esc arrives.
void show_a_running_stopwatch(const family::Arguments&) {
  family::Stopwatch w;
  w.start_stop(0);
  w.lap(1500);
  family::draw_clock_screen({1996, 3}, w, 83'456);
  read_key();
}

TEST(Qotime, TheScreenShowsTodayMarkedTheTimeAndTheStopwatch) {
  // Declared before the run and so destroyed after it, which keeps the time fixed throughout.
  UtcClock clock(MONDAY_4_MARCH_1996_0905);
  testing::FamilyRun r;
  std::string seen;
  testing::keep_screen(r.console, seen);
  ScreenGrid grid{};
  // The kept text has no attributes, so the cells are copied too, to check the mark on today.
  r.console.push_action([&] { grid = r.console.shown(); });
  r.keys("Esc");
  family::FamilyProgram shown = family::QOTIME;
  shown.run = show_a_running_stopwatch;
  ASSERT_EQ(r.run(shown).status, 0);
  // Day 64 is 31 + 29 + 4 in a leap year. 1 January 1996 was a Monday, so nine full weeks lie
  // before this one.
  for (const char* text : {"Monday, 4 March 1996", "09:05:00", " March 1996 ", "Week 10, day 64 of the year",
                           "00:01:23.4      Running", "Lap 1   00:00:01.5",
                           // The key bar ends as the family's do.
                           "F1 = Help   Esc = Leave"}) {
    EXPECT_NE(seen.find(text), std::string::npos) << text << "\n" << seen;
  }
  // Monday the 4th opens the second week; it is marked, Tuesday the 5th is not.
  const auto& week = grid[12];
  // Days stand four columns apart. Both cells are confirmed first, as comparing attributes proves
  // nothing on the wrong ones.
  ASSERT_EQ(week[8].ch, '4');
  ASSERT_EQ(week[12].ch, '5');
  EXPECT_NE(week[8].attr, week[12].attr);
}

TEST(Qotime, PagesAndLeavesWithEscWritingItsRunLogLine) {
  UtcClock clock(MONDAY_4_MARCH_1996_0905);
  testing::FamilyRun r;
  // The stopwatch is started, lapped and reset between paging keys, and the run must still end
  // with status 0.
  r.keys("PgDn PgDn Up Home Space L R F1 Space Esc");
  EXPECT_EQ(r.run(family::QOTIME).status, 0);
  EXPECT_NE(r.files.read_file("QOVIEW.QOB").find("QOTIME"), std::string::npos);
}

}  // namespace
}  // namespace tolvek
