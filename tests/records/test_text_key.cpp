// Text keys: numbers that order as the folded texts do, a few letters each.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "records/record_view.h"
#include "records/text_key.h"

namespace tolvek::testing {
namespace {

// The keys of a text from each offset a key reaches, one after another,
// until the text has ended: compared in turn, they must order as the folded
// texts do, a text before the longer ones it begins.
std::vector<uint64_t> keys_of(const TextKey& text_key, const std::string& text, bool& held) {
  std::vector<uint64_t> keys;
  for (size_t offset = 0; offset == 0 || offset < text.size(); offset += text_key.letters()) {
    keys.push_back(text_key.key(text, offset, held));
  }
  return keys;
}

std::string folded(std::string text) {
  for (char& c : text) c = static_cast<char>(fold_case(static_cast<uint8_t>(c)));
  return text;
}

// Alphabets whose size plus one, the keys' base, is a power of two and is
// not, up to nearly every byte: texts of their letters, both cases, at
// lengths up to several keys, the highest letters among them, where keys
// too long for 64 bits would wrap.
TEST(TextKey, KeysOrderAsTheFoldedTexts) {
  for (const size_t alphabet : {1, 2, 3, 5, 7, 35, 63, 64, 200, 254}) {
    std::array<bool, 256> held{};
    std::vector<char> letters;
    for (int b = 1; b < 256 && letters.size() < alphabet; ++b) {
      if (fold_case(static_cast<uint8_t>(b)) != b) continue;
      held[static_cast<size_t>(b)] = true;
      letters.push_back(static_cast<char>(b));
      if (b >= 'a' && b <= 'z') letters.push_back(static_cast<char>(b - 'a' + 'A'));
    }
    const TextKey text_key(held);
    std::mt19937 random(static_cast<unsigned>(alphabet));
    std::vector<std::string> texts(3000);
    for (std::string& text : texts) {
      const size_t length = random() % (3 * text_key.letters() + 2);
      for (size_t n = 0; n < length; ++n) {
        text += random() % 3 == 0 ? letters.back() : letters[random() % letters.size()];
      }
    }
    bool held_all = true;
    for (size_t i = 0; i + 1 < texts.size(); ++i) {
      const std::string a = folded(texts[i]), b = folded(texts[i + 1]);
      const auto bytes = [](const std::string& t) {
        return std::basic_string<unsigned char>(t.begin(), t.end());
      };
      EXPECT_EQ(keys_of(text_key, texts[i], held_all) < keys_of(text_key, texts[i + 1], held_all),
                bytes(a) < bytes(b))
          << "alphabet " << alphabet << ": \"" << a << "\" / \"" << b << '"';
    }
    EXPECT_TRUE(held_all) << "alphabet " << alphabet;
    EXPECT_GE(text_key.letters(), 8u) << "alphabet " << alphabet;
  }
}

TEST(TextKey, ALetterOutsideTheAlphabetIsNotHeld) {
  std::array<bool, 256> held{};
  held['a'] = held['b'] = true;
  const TextKey text_key(held);
  bool in_alphabet = true;
  text_key.key("abBA", 0, in_alphabet);
  EXPECT_TRUE(in_alphabet);
  text_key.key("abc", 0, in_alphabet);
  EXPECT_FALSE(in_alphabet);
  bool past_end = true;
  text_key.key("abc", 2 + text_key.letters(), past_end);  // nothing read there
  EXPECT_TRUE(past_end);
}

}  // namespace
}  // namespace tolvek::testing
