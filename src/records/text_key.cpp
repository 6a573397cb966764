/*
 * Packs letters of a text into a 64-bit number, the first as the highest digit, so that comparing
 * keys compares the letters' codes in order. Numbering only the held letters makes the base
 * smaller, and a smaller base fits more letters into a key.
 */
#include "records/text_key.h"

#include <algorithm>
#include <bit>
#include <limits>

#include "records/record_view.h"

namespace tolvek {

TextKey::TextKey() {
  for (size_t b = 1; b < code_.size(); ++b) code_[b] = fold_case(static_cast<uint8_t>(b));
  set_powers();
}

TextKey::TextKey(const std::array<bool, 256>& held) : TextKey() {
  // The held letters numbered from 1 in their order, 0 staying for the end.
  std::array<uint8_t, 256> number{};
  unsigned count = 0;
  for (size_t folded = 1; folded < held.size(); ++folded) {
    if (held[folded]) number[folded] = static_cast<uint8_t>(++count);
  }
  if (count == 0 || count >= 255) return;
  base_ = count + 1;
  // As many digits as keep base_^letters_ - 1, the largest key, in 64 bits.
  if (std::has_single_bit(base_)) {
    // Here base^letters may be 2^64 itself: 15 held letters give base 16 and 16 letters, where the
    // loop below would stop at 15.
    letters_ = 64 / static_cast<size_t>(std::countr_zero(base_));
  } else {
    letters_ = 0;
    for (uint64_t power = 1; power <= std::numeric_limits<uint64_t>::max() / base_; power *= base_) ++letters_;
  }
  for (size_t b = 1; b < code_.size(); ++b) code_[b] = number[fold_case(static_cast<uint8_t>(b))];
  set_powers();
}

void TextKey::set_powers() {
  powers_[0] = 1;
  for (size_t k = 1; k <= letters_; ++k) powers_[k] = powers_[k - 1] * base_;
}

// Only ever sets `held` to false, so the caller sets it to true first.
uint64_t TextKey::key(std::string_view text, size_t offset, bool& held) const {
  const size_t read = offset < text.size() ? std::min(letters_, text.size() - offset) : 0;
  const auto* letters = reinterpret_cast<const uint8_t*>(text.data()) + std::min(offset, text.size());
  uint64_t key = 0;
  bool missing = false;
  for (size_t i = 0; i < read; ++i) {
    const uint8_t code = code_[letters[i]];
    missing |= code == 0;
    key = key * base_ + code;
  }
  if (missing) held = false;
  // The letters past the end, all 0.
  return key * powers_[letters_ - read];
}

}  // namespace tolvek
