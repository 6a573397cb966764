#include "records/text_key.h"

#include <bit>

#include "records/record_view.h"

namespace tolvek {

TextKey::TextKey() {
  for (size_t b = 1; b < code_.size(); ++b) code_[b] = fold_case(static_cast<uint8_t>(b));
}

TextKey::TextKey(const std::array<bool, 256>& held) : TextKey() {
  // The held letters numbered from 1 in their order, 0 staying for the end.
  std::array<uint8_t, 256> number{};
  unsigned count = 0;
  for (size_t folded = 1; folded < held.size(); ++folded) {
    if (held[folded]) number[folded] = static_cast<uint8_t>(++count);
  }
  const int bits = std::bit_width(count);
  if (count == 0 || bits >= 8) return;
  bits_ = bits;
  letters_ = 64 / static_cast<size_t>(bits);
  for (size_t b = 1; b < code_.size(); ++b) code_[b] = number[fold_case(static_cast<uint8_t>(b))];
}

uint64_t TextKey::key(std::string_view text, size_t offset, bool& held) const {
  uint64_t key = 0;
  for (size_t i = offset; i < offset + letters_; ++i) {
    const uint8_t code = i < text.size() ? code_[static_cast<uint8_t>(text[i])] : 0;
    held = held && (code != 0 || i >= text.size());
    key = key << bits_ | code;
  }
  return key;
}

}  // namespace tolvek
