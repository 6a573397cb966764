// The list's order entries sorted in place by key and then by rank: the
// order a comparison sort gives, whatever the keys are like and however
// many the entries are, marks outside the rank left out of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "records/entry_sort.h"

namespace tolvek::testing {
namespace {

constexpr uint32_t MARK = uint32_t{1} << 31;  // not part of the rank
constexpr uint32_t RANK = MARK - 1;

struct SortCase {
  const char* name;
  size_t count;
  uint64_t (*key)(std::mt19937_64& random);
};

const SortCase SORT_CASES[] = {
    {"few entries", 20, [](std::mt19937_64& r) { return r() % 4; }},
    {"every bit of the key differs", 5'000, [](std::mt19937_64& r) { return r(); }},
    {"keys that share their high bits", 5'000, [](std::mt19937_64& r) { return (uint64_t{0xABCD} << 48) | r() % 300; }},
    {"all keys equal", 3'000, [](std::mt19937_64&) { return uint64_t{42}; }},
    {"many entries, many ties", 300'000, [](std::mt19937_64& r) { return r() % 1'000 << 40; }},
    {"many entries, one bucket far larger than the rest", 300'000,
     [](std::mt19937_64& r) { return r() % 4 == 0 ? r() : uint64_t{7}; }},
};

TEST(EntrySort, OrdersByKeyThenRankAsAComparisonSortDoes) {
  for (const SortCase& c : SORT_CASES) {
    std::mt19937_64 random(12);
    std::vector<uint32_t> ranks(c.count);
    std::iota(ranks.begin(), ranks.end(), uint32_t{0});
    std::shuffle(ranks.begin(), ranks.end(), random);
    std::vector<OrderEntry> entries;
    for (const uint32_t rank : ranks) entries.push_back({c.key(random), rank | (random() % 2 == 0 ? MARK : 0)});
    std::vector<OrderEntry> expected = entries;
    std::sort(expected.begin(), expected.end(), [](const OrderEntry& a, const OrderEntry& b) {
      return a.key != b.key ? a.key < b.key : (a.at & RANK) < (b.at & RANK);
    });
    sort_order_entries(entries.data(), entries.data() + entries.size(), RANK);
    const bool same = std::equal(entries.begin(), entries.end(), expected.begin(), [](const OrderEntry& a, const OrderEntry& b) {
      return a.key == b.key && a.at == b.at;
    });
    EXPECT_TRUE(same) << c.name;
  }
}

}  // namespace
}  // namespace tolvek::testing
