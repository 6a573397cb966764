// Where a new record goes in each sort_mode, and loading in that order at
// n log n cost.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "records/record_list.h"
#include "records/record_text.h"

namespace tolvek {

enum class SortKey { NONE, NUMERIC, ALPHANUMERIC };

struct SortOrder {
  bool append;  // at the tail, whatever the keys
  SortKey key;
  bool descending;
  bool new_before_equal;  // else after the records with an equal key
};

SortOrder sort_order(int16_t sort_mode);

// A key read as a decimal number: blanks and tabs skipped, one optional
// sign, then digits; no digits give 0. Beyond 32 bits it saturates.
int32_t key_value(std::string_view key);

// Whether a new record with key `added` goes on past a record with key `met`.
bool goes_past(const SortOrder& order, std::string_view met, std::string_view added);

// Eight bytes of a key from `offset` as a number that orders as the bytes
// do (the other way round when descending). Keys hold no NUL, so the zeros
// past the end order a prefix first.
uint64_t key_chunk(std::string_view key, size_t offset, bool descending);

// Whether an entry's key may go on past the chunk that ends at `next`: by
// its `key_length` when it keeps one, else by the chunk's last byte, which
// only a key that reaches it makes other than 0.
template <class Entry>
bool key_goes_on(const Entry& entry, size_t next, bool descending) {
  if constexpr (requires { entry.key_length; }) {
    return entry.key_length > next;
  } else {
    return ((descending ? ~entry.primary : entry.primary) & 0xFF) != 0;
  }
}

// Sorts entries (each with `primary`, its key's first chunk or its value as
// an ascending number, its `position` and maybe its `key_length`) into the order
// that inserting them one by one in position order gives. Alphanumeric
// runs that agree on a chunk and go on further are sorted again by the next
// one, read through key_of(entry).
template <class Entry, class KeyOf>
void sort_by_key(const SortOrder& order, Entry* first, Entry* last, KeyOf key_of, size_t offset = 0) {
  const bool new_first = order.new_before_equal;
  const auto before = [new_first](const Entry& a, const Entry& b) {
    if (a.primary != b.primary) return a.primary < b.primary;
    return new_first ? a.position > b.position : a.position < b.position;
  };
  // Runs of equal keys arrive already in the order of their ties.
  if (!std::is_sorted(first, last, before)) std::sort(first, last, before);
  if (order.key != SortKey::ALPHANUMERIC) return;
  const size_t next = offset + 8;
  for (Entry* run = first; run != last;) {
    Entry* end = run;
    bool goes_on = false;
    for (; end != last && end->primary == run->primary; ++end) {
      goes_on |= key_goes_on(*end, next, order.descending);
    }
    if (goes_on && end - run > 1) {
      for (Entry* e = run; e != end; ++e) e->primary = key_chunk(key_of(*e), next, order.descending);
      sort_by_key(order, run, end, key_of, next);
    }
    run = end;
  }
}

// Loading into an empty list in a sort order: the records are gathered as
// they come and put in the list at the end, exactly where inserting them
// one by one would have placed them. The list must be empty at the start.
class OrderedLoad {
 public:
  OrderedLoad(RecordList& list, int16_t sort_mode, int sort_field);

  // Takes a record. Throws std::bad_alloc, and then nothing changed.
  void add(RecordText record);
  // Puts the records taken so far in the list, in order. Allocates nothing,
  // so that it can run after memory has run out.
  void finish();

 private:
  struct Entry {
    uint64_t primary;  // the key, or 8 of its bytes, as an ascending number
    RecordText record;
    uint32_t position;  // in the file
    uint8_t key_length;
  };

  RecordList& list_;
  SortOrder order_;
  int sort_field_;
  std::vector<Entry> entries_;
};

}  // namespace tolvek
