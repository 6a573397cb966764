// Money written in a record line, read the way collectors write it:
// "$1,234.50", "1.234,50 EUR", "£12", "approx 40-50".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tolvek {

struct Amount {
  int64_t hundredths = 0;
  std::string currency;  // the sign (a code page 437 byte) or code, empty when none
};

// The first number in the line with the currency written beside it, or
// nothing when the line holds no number (or one too large to hold).
std::optional<Amount> read_amount(std::string_view line);

}  // namespace tolvek
