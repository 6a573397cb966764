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
  // Fewer bits a letter, and so more letters a key, for texts whose folded
  // letters are among those `held` marks (by folded byte).
  explicit TextKey(const std::array<bool, 256>& held);

  // How many letters a key holds.
  size_t letters() const { return letters_; }
  // The key of text's letters from `offset`: past the text's end they count
  // as less than any letter, which puts a text before the longer ones it
  // begins. A letter the key has no place for clears `held`.
  uint64_t key(std::string_view text, size_t offset, bool& held) const;

 private:
  std::array<uint8_t, 256> code_{};  // by byte; 0 for none
  int bits_ = 8;
  size_t letters_ = 8;
};

}  // namespace tolvek
