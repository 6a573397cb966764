#include "records/entry_sort.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "os/parallel_parts.h"

namespace tolvek {

namespace {

// Ranges this short are sorted by comparison.
constexpr size_t SMALL = 32;
// Ranges this long have their digits read and counted on several cores.
constexpr size_t PARALLEL = 1 << 16;
constexpr size_t DIGITS = 256;

using Counts = std::array<size_t, DIGITS>;

struct Rule {
  uint32_t rank_mask;

  uint32_t rank(const OrderEntry& e) const { return e.at & rank_mask; }
  bool before(const OrderEntry& a, const OrderEntry& b) const {
    return a.key != b.key ? a.key < b.key : rank(a) < rank(b);
  }
};

// The bits in which some entry's key or rank differs from a first one's.
struct Spread {
  uint64_t key = 0;
  uint32_t rank = 0;
};

Spread spread_of(const OrderEntry* first, const OrderEntry* last, const OrderEntry& base, const Rule& rule) {
  Spread spread;
  for (const OrderEntry* e = first; e != last; ++e) {
    spread.key |= e->key ^ base.key;
    spread.rank |= rule.rank(*e) ^ rule.rank(base);
  }
  return spread;
}

// What one pass distributes the entries by: up to eight bits, the highest
// in which they differ, of the key or, where all keys agree, of the rank.
// Every bit above them is the same in all entries, so each pass leaves
// less to tell apart whatever the keys are like.
struct Digit {
  bool of_key;
  int shift;
  uint32_t mask;

  size_t of(const OrderEntry& e, const Rule& rule) const {
    return of_key ? static_cast<size_t>((e.key >> shift) & mask) : (rule.rank(e) >> shift) & mask;
  }
};

std::optional<Digit> digit_for(const Spread& spread) {
  const bool of_key = spread.key != 0;
  if (!of_key && spread.rank == 0) return std::nullopt;
  const int top = of_key ? 63 - std::countl_zero(spread.key) : 31 - std::countl_zero(spread.rank);
  const int shift = std::max(top - 7, 0);
  return Digit{of_key, shift, (uint32_t{1} << (top - shift + 1)) - 1};
}

// Moves every entry into the room of its digit's bucket, buckets in digit
// order, each entry moved once.
void distribute(OrderEntry* first, const Counts& counts, const Digit& digit, const Rule& rule) {
  Counts next{}, end{};
  size_t place = 0;
  for (size_t d = 0; d < DIGITS; ++d) {
    next[d] = place;
    place += counts[d];
    end[d] = place;
  }
  for (size_t d = 0; d < DIGITS; ++d) {
    while (next[d] < end[d]) {
      OrderEntry moving = first[next[d]];
      for (size_t to = digit.of(moving, rule); to != d; to = digit.of(moving, rule)) {
        std::swap(moving, first[next[to]++]);
      }
      first[next[d]++] = moving;
    }
  }
}

void sort_here(OrderEntry* first, OrderEntry* last, const Rule& rule) {
  const auto count = static_cast<size_t>(last - first);
  const auto before = [&rule](const OrderEntry& a, const OrderEntry& b) { return rule.before(a, b); };
  if (count <= SMALL) {
    std::sort(first, last, before);
    return;
  }
  const std::optional<Digit> digit = digit_for(spread_of(first, last, *first, rule));
  if (!digit) return;
  Counts counts{};
  for (const OrderEntry* e = first; e != last; ++e) ++counts[digit->of(*e, rule)];
  distribute(first, counts, *digit, rule);
  for (size_t d = 0; d < DIGITS; ++d) {
    sort_here(first, first + counts[d], rule);
    first += counts[d];
  }
}

// Counted in slices on several cores; the buckets, the largest first, then
// sorted at once on all of them, each on one, except those large enough to
// be shared out again.
void sort_shared(OrderEntry* first, OrderEntry* last, const Rule& rule) {
  const auto count = static_cast<size_t>(last - first);
  if (count < PARALLEL) {
    sort_here(first, last, rule);
    return;
  }
  const size_t parts = std::min(machine_cores(), count / (PARALLEL / 4));
  const auto slice = [&](size_t part) { return first + count * part / parts; };
  std::vector<Spread> spreads(parts);
  run_pieces(parts, parts, [&](size_t part) { spreads[part] = spread_of(slice(part), slice(part + 1), *first, rule); });
  Spread spread;
  for (const Spread& s : spreads) {
    spread.key |= s.key;
    spread.rank |= s.rank;
  }
  const std::optional<Digit> digit = digit_for(spread);
  if (!digit) return;
  std::vector<Counts> slice_counts(parts, Counts{});
  run_pieces(parts, parts, [&](size_t part) {
    for (const OrderEntry* e = slice(part); e != slice(part + 1); ++e) ++slice_counts[part][digit->of(*e, rule)];
  });
  Counts counts{};
  for (const Counts& c : slice_counts) {
    for (size_t d = 0; d < DIGITS; ++d) counts[d] += c[d];
  }
  distribute(first, counts, *digit, rule);
  std::vector<std::pair<OrderEntry*, OrderEntry*>> buckets;
  for (size_t d = 0; d < DIGITS; ++d) {
    if (counts[d] > 1) buckets.emplace_back(first, first + counts[d]);
    first += counts[d];
  }
  std::sort(buckets.begin(), buckets.end(),
            [](const auto& a, const auto& b) { return a.second - a.first > b.second - b.first; });
  // A bucket that would keep one core busy long after the others is
  // shared out again.
  const size_t shared = std::max(PARALLEL, count / (2 * parts));
  const auto small = std::ranges::find_if(
      buckets, [shared](const auto& b) { return static_cast<size_t>(b.second - b.first) < shared; });
  for (auto b = buckets.begin(); b != small; ++b) sort_shared(b->first, b->second, rule);
  const auto from = static_cast<size_t>(small - buckets.begin());
  run_pieces(buckets.size() - from, machine_cores(), [&](size_t k) {
    sort_here(buckets[from + k].first, buckets[from + k].second, rule);
  });
}

}  // namespace

void sort_order_entries(OrderEntry* first, OrderEntry* last, uint32_t rank_mask) {
  sort_shared(first, last, Rule{rank_mask});
}

}  // namespace tolvek
