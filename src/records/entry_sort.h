// Entries of a key and a rank, put in the order of their keys and, among
// equal keys, of their ranks: in place, with no room but a few counts, on
// the machine's cores when there are many.
#pragma once

#include <cstdint>

namespace tolvek {

// Twelve bytes: the key, then `at`, which holds the rank in the bits of the
// sort's mask and may keep marks of its own in the others.
#pragma pack(push, 4)
struct OrderEntry {
  uint64_t key;
  uint32_t at;
};
#pragma pack(pop)
static_assert(sizeof(OrderEntry) == 12);

// Sorts the entries by key, then by at & rank_mask. Entries that agree on
// both end up in no particular order.
void sort_order_entries(OrderEntry* first, OrderEntry* last, uint32_t rank_mask);

}  // namespace tolvek
