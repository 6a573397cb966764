/*
 * Inserts commas from the right, so positions still to come hold: 1234567 takes them at 4, then 1.
 */
#include "screen/number_text.h"

namespace tolvek {

std::string grouped(uint64_t n) {
  std::string digits = std::to_string(n);
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<size_t>(at), ",");
  return digits;
}

}  // namespace tolvek
