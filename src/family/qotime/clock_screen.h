// QOTIME's screen: this month's calendar, the date and time, and the
// stopwatch.
#pragma once

#include <cstdint>

#include "family/common/family_program.h"
#include "family/qotime/calendar.h"

namespace tolvek::family {

// The whole screen: today, the month shown, the stopwatch at `now`.
void draw_clock_screen(Month shown, const Stopwatch& watch, int64_t now);

extern const FamilyProgram QOTIME;

}  // namespace tolvek::family
