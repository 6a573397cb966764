// Texts turned into 64-bit numbers that order as their letters do, letter
// case ignored, a few letters at a time: as many as the letters a column
// holds leave room for.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tolvek {

class TextKey {
 public:
  // Eight letters a key, each as its folded byte: any text.
  TextKey();
  // More letters a key for texts whose folded letters are among those
  // `held` marks (by folded byte): each letter is a digit of a number whose
  // base is one more than their count.
  explicit TextKey(const std::array<bool, 256>& held);

  // How many letters a key holds.
  size_t letters() const { return letters_; }
  // The key of text's letters from `offset`: past the text's end they count
  // as less than any letter, which puts a text before the longer ones it
  // begins. A letter the key has no place for clears `held`.
  uint64_t key(std::string_view text, size_t offset, bool& held) const;

 private:
  void set_powers();

  std::array<uint8_t, 256> code_{};  // by byte; 0 for none
  uint64_t base_ = 256;
  size_t letters_ = 8;
  std::array<uint64_t, 65> powers_{};  // base_^k for k up to letters_
};

}  // namespace tolvek
