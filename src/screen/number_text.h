// How every screen and report writes a count: with a comma every three digits.
#pragma once

#include <cstdint>
#include <string>

namespace tolvek {

// "1,234,567"
std::string grouped(uint64_t n);

}  // namespace tolvek
