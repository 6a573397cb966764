/*
 * Plays a script of keys against the whole program on an in-memory console and reads back the
 * screen it leaves. The calls that add keys, text or actions only queue them on the console, in
 * order; nothing happens until run hands that console to run_tolvek. Rows and cells are read from
 * the shared screen grid, not from a copy kept here. Environment changes reach the whole process,
 * so the destructor puts the old values back.
 */
#include "support/scenario.h"

#include <cstdlib>
#include <stdexcept>

#include "os/clock.h"
#include "screen/pc_keys.h"
#include "screen/video.h"
#include "shell/startup.h"

namespace tolvek::testing {

namespace {

struct NamedKey {
  std::string_view name;
  Key key;
};

constexpr NamedKey NAMED_KEYS[] = {
    {"Esc", {27, 1}},     {"Enter", {13, 28}},  {"Tab", {9, 15}},     {"S-Tab", {0, 15}},
    {"BS", {8, 14}},      {"C-H", {8, 35}},     {"C-J", {10, 36}},    {"Space", {32, 57}},
    {"Home", {0, 71}},    {"Up", {0, 72}},      {"PgUp", {0, 73}},    {"Left", {0, 75}},
    {"Right", {0, 77}},   {"End", {0, 79}},     {"Down", {0, 80}},    {"PgDn", {0, 81}},
    {"Ins", {0, 82}},     {"Del", {0, 83}},     {"C-End", {0, 117}},  {"C-PgDn", {0, 118}},
    {"C-Home", {0, 119}},
};

}  // namespace

Key key_named(std::string_view name) {
  // Exact, case-sensitive names win over the general forms below: "C-H" gives {8, 35} here, while
  // "C-h" goes on to the control arithmetic.
  for (const NamedKey& k : NAMED_KEYS) {
    if (k.name == name) return k.key;
  }
  // F1-F10 with an optional S-, C- or A- prefix.
  std::string_view rest = name;
  uint8_t base = SCAN_F1;
  if (rest.size() > 2 && rest[1] == '-') {
    const char modifier = rest[0];
    const std::string_view target = rest.substr(2);
    if (target.size() == 1 && modifier == 'A') return {0, scan_code_of(target[0])};
    if (target.size() == 1 && modifier == 'C') {
      // Setting bit 0x20 makes the letter lower case, so "C-a" and "C-A" both give 1 and "C-z"
      // gives 26.
      return key_for_character(static_cast<uint8_t>((target[0] | 0x20) - 'a' + 1));
    }
    base = modifier == 'S' ? SCAN_SHIFT_F1 : modifier == 'C' ? SCAN_CTRL_F1 : SCAN_ALT_F1;
    rest = target;
  }
  if (rest.size() >= 2 && rest[0] == 'F') {
    const int n = std::stoi(std::string(rest.substr(1)));
    // The function keys of each group have consecutive scan codes, so "S-F3" is SCAN_SHIFT_F1 + 2.
    // A number outside 1 to 10 falls through to the exception.
    if (n >= 1 && n <= 10) return {0, static_cast<uint8_t>(base + n - 1)};
  }
  if (name.size() == 1) return key_for_character(static_cast<uint8_t>(name[0]));
  throw std::invalid_argument("unknown key name: " + std::string(name));
}

Scenario::Scenario(bool monochrome) : console_(monochrome) {
  // A search along PATH must not find the developer's own settings files.
  set_env("PATH", "/usr/bin:/bin");
  set_env("NO_COLOR", std::nullopt);
}

Scenario::~Scenario() {
  set_clock({});
  for (const auto& [name, value] : saved_env_) {
    if (value) {
      ::setenv(name.c_str(), value->c_str(), 1);
    } else {
      ::unsetenv(name.c_str());
    }
  }
}

void Scenario::set_env(const std::string& name, std::optional<std::string> value) {
  // Only the first change of a variable saves its value. A test that sets PATH again after the
  // constructor did must still get back the value from before the Scenario.
  if (!saved_env_.contains(name)) {
    const char* old = std::getenv(name.c_str());
    saved_env_[name] = old ? std::optional<std::string>(old) : std::nullopt;
  }
  if (value) {
    ::setenv(name.c_str(), value->c_str(), 1);
  } else {
    ::unsetenv(name.c_str());
  }
}

void Scenario::set_time(int year, int month, int day, int hour, int minute, int second) {
  std::tm local{};
  // std::tm counts years from 1900 and months from 0, so March 2024 becomes 124 and 2.
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  // A negative value lets mktime work out whether daylight saving time applies on that date.
  local.tm_isdst = -1;
  const std::time_t at = std::mktime(&local);
  // The time is captured by value, so the clock stands still at that second.
  set_clock([at] { return at; });
}

Scenario& Scenario::keys(std::string_view names) {
  size_t start = 0;
  while (start < names.size()) {
    const size_t end = names.find(' ', start);
    // For the last name end is npos, and substr cuts the oversized length to what is left.
    const std::string_view name = names.substr(start, end - start);
    // Two blanks in a row give an empty name, which key_named would reject.
    if (!name.empty()) console_.push_key(key_named(name));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return *this;
}

Scenario& Scenario::type(std::string_view text) {
  // The cast keeps bytes above 127 from turning negative where char is signed.
  for (const char c : text) console_.push_key(key_for_character(static_cast<uint8_t>(c)));
  return *this;
}

Scenario& Scenario::then(std::function<void()> action) {
  // Shares the console's queue with the keys, so the action takes its turn between the keys queued
  // before and after it.
  console_.push_action(std::move(action));
  return *this;
}

// A key script that runs out ends the program with -1.
int Scenario::run(const std::vector<std::string>& arguments) { return run_tolvek(console_, arguments); }

std::string Scenario::row(int r) const {
  std::string text;
  for (const Cell& c : screen_grid()[r]) text += static_cast<char>(c.ch);
  return text;
}

Cell Scenario::cell(int r, int c) const { return screen_grid()[r][c]; }

std::string Scenario::screen_text() const {
  std::string text;
  for (int r = 0; r < SCREEN_ROWS; ++r) text += row(r) + "\n";
  return text;
}

}  // namespace tolvek::testing
