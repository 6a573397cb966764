// The local date and time as the run log stores it.
#pragma once

#include <ctime>
#include <functional>
#include <string>

namespace tolvek {

// "Mon Mar 04 09:05:00 1996": English names whatever the locale.
std::string time_text(const std::tm& local);
std::string local_time_text();
// Now, from the same clock.
std::time_t current_time();

// Tests pin the clock; an empty function restores the real one.
void set_clock(std::function<std::time_t()> clock);

}  // namespace tolvek
