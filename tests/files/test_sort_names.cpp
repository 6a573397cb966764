// Sorting a page of names by character codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "files/file_picker.h"

namespace tolvek {
namespace {

// Sorts pointers to the given names with sort_names and reads the names back through them, so the
// slots themselves never move. The tests compare the result with lists written out by hand, then
// with std::ranges::sort on random pages.
std::vector<std::string> sorted(const std::vector<std::string>& slots, int low, int high) {
  NameRefs refs;
  for (const std::string& name : slots) refs.push_back(&name);
  sort_names(refs, low, high);
  std::vector<std::string> names;
  for (const std::string* ref : refs) names.push_back(*ref);
  return names;
}

TEST(SortNames, OrdersByCharacterCodesShorterFirst) {
  // By code, capitals come before _ (0x5F) and that before small letters; A.TXT precedes AB.TXT
  // because the dot is 0x2E and B is 0x42.
  const std::vector<std::string> slots = {"b.txt", "AB.TXT", "A.TXT", "B", "a", "Z.TXT", "_X", "A"};
  EXPECT_EQ(sorted(slots, 0, 7),
            (std::vector<std::string>{"A", "A.TXT", "AB.TXT", "B", "Z.TXT", "_X", "a", "b.txt"}));
}

TEST(SortNames, SortsOnlyTheRangeGiven) {
  // Both bounds are inclusive: 1 to 3 sorts C, B, A and leaves D and 0 in place, though both are
  // out of order.
  const std::vector<std::string> slots = {"D", "C", "B", "A", "0"};
  EXPECT_EQ(sorted(slots, 1, 3), (std::vector<std::string>{"D", "A", "B", "C", "0"}));
  EXPECT_EQ(sorted(slots, 2, 2), slots);
}

TEST(SortNames, AgreesWithAnOrderedSortOnRandomPages) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> length(1, 14);
  std::uniform_int_distribution<int> letter(0, 5);
  const std::string alphabet = ".AB~a\xE9";
  for (int page = 0; page < 200; ++page) {
    std::vector<std::string> slots(1 + page % MAX_LISTED_FILES);
    for (std::string& name : slots) {
      for (int i = length(random); i > 0; --i) name += alphabet[letter(random)];
    }
    std::vector<std::string> expected = slots;
    // Where char is signed, \xE9 would be -23 and sort before the dot; as unsigned it is 233 and
    // sorts after ~.
    std::ranges::sort(expected, [](const std::string& a, const std::string& b) {
      return std::lexicographical_compare(
          a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
          });
    });
    ASSERT_EQ(sorted(slots, 0, static_cast<int>(slots.size()) - 1), expected) << "page " << page;
  }
}

}  // namespace
}  // namespace tolvek
