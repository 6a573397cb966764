/*
 * Turns a sort_mode into the place of a new record, in two ways that must agree. A single
 * insertion asks goes_past at each record it meets; a load gathers its records in OrderedLoad,
 * where add turns each key into an unsigned number and finish sorts them all at once. A change to
 * how compare_keys ranks keys therefore has to be matched in key_chunk and add, or loaded records
 * would be ordered differently from inserted ones.
 */
#include "records/record_order.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

namespace tolvek {

namespace {

struct SortModeEntry {
  int16_t mode;
  SortOrder order;
};

// The orders of insertion, as sort_mode selects them.
constexpr SortModeEntry SORT_MODES[] = {
    //  mode                   append  key                     descending  new before equal
    {SORT_NUMERIC_ASCENDING,  {false, SortKey::NUMERIC,      false,      true}},
    {SORT_NUMERIC_DESCENDING, {false, SortKey::NUMERIC,      true,       true}},
    {SORT_ALPHA_ASCENDING,    {false, SortKey::ALPHANUMERIC, false,      true}},
    {SORT_ALPHA_DESCENDING,   {false, SortKey::ALPHANUMERIC, true,       false}},
    {SORT_APPEND,             {true,  SortKey::NONE,         false,      false}},
};

// Any other mode never goes past a record: each new one becomes the head.
constexpr SortOrder TO_THE_HEAD = {false, SortKey::NONE, false, true};

int compare_keys(const SortOrder& order, std::string_view a, std::string_view b) {
  switch (order.key) {
    case SortKey::NUMERIC: {
      const int32_t x = key_value(a), y = key_value(b);
      return (x > y) - (x < y);
    }
    case SortKey::ALPHANUMERIC: {
      const int c = a.compare(b);  // unsigned bytes, a prefix being smaller
      return (c > 0) - (c < 0);
    }
    case SortKey::NONE:
      break;
  }
  return 0;
}

}  // namespace

// The first byte lands highest, so that comparing the numbers compares the bytes from the left:
// "AB" at offset 0 gives 0x4142000000000000. Both paths must give this same layout; the complement
// then reverses the order.
uint64_t key_chunk(std::string_view key, size_t offset, bool descending) {
  uint64_t value = 0;
  if (offset + 8 <= key.size()) {
    // Eight whole bytes, the first the highest.
    std::memcpy(&value, key.data() + offset, 8);
    if constexpr (std::endian::native == std::endian::little) value = __builtin_bswap64(value);
    return descending ? ~value : value;
  }
  for (size_t i = 0; i < 8; ++i) {
    const size_t at = offset + i;
    value = (value << 8) | (at < key.size() ? static_cast<uint8_t>(key[at]) : 0u);
  }
  return descending ? ~value : value;
}

SortOrder sort_order(int16_t sort_mode) {
  for (const SortModeEntry& entry : SORT_MODES) {
    if (entry.mode == sort_mode) return entry.order;
  }
  return TO_THE_HEAD;
}

int32_t key_value(std::string_view key) {
  size_t i = 0;
  while (i < key.size() && (key[i] == ' ' || key[i] == '\t')) ++i;
  bool negative = false;
  if (i < key.size() && (key[i] == '-' || key[i] == '+')) negative = key[i++] == '-';
  constexpr int64_t LIMIT = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  int64_t magnitude = 0;
  for (; i < key.size() && key[i] >= '0' && key[i] <= '9'; ++i) {
    // Capped after each digit, so that no number of digits overflows. The cap is one above the
    // largest int32_t, so "-3000000000" gives -2147483648, while the clamp below brings
    // "3000000000" to 2147483647.
    magnitude = std::min(magnitude * 10 + (key[i] - '0'), LIMIT);
  }
  const int64_t value = negative ? -magnitude : magnitude;
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// Descending, with 30 met and 20 added, c is 1 and negated to -1, so the new record goes past; on
// equal keys new_before_equal decides.
bool goes_past(const SortOrder& order, std::string_view met, std::string_view added) {
  if (order.append) return true;
  int c = compare_keys(order, met, added);
  if (order.descending) c = -c;
  return c < 0 || (c == 0 && !order.new_before_equal);
}

OrderedLoad::OrderedLoad(RecordList& list, int16_t sort_mode, int sort_field)
    : list_(list), order_(sort_order(sort_mode)), sort_field_(sort_field) {}

void OrderedLoad::add(RecordText record) {
  // The list has room for every entry, so that filling it at the end cannot
  // run out of memory: it grows first.
  if (entries_.size() == entries_.capacity()) {
    // The room doubles from 1024 on. Both reserves come before the record is taken, so a failure
    // of either leaves the gathered entries as they were.
    const size_t room = std::max<size_t>(1024, 2 * entries_.capacity());
    list_.reserve(static_cast<int32_t>(std::min<size_t>(room, std::numeric_limits<int32_t>::max())));
    entries_.reserve(room);
  }
  const std::string_view key = record.line(sort_field_);
  uint64_t primary = 0;
  if (order_.key == SortKey::ALPHANUMERIC) {
    primary = key_chunk(key, 0, order_.descending);
  } else if (order_.key == SortKey::NUMERIC) {
    // The sign bit flipped: a signed value as an ascending unsigned one.
    const uint64_t value = static_cast<uint32_t>(key_value(key)) ^ 0x80000000u;
    // -1 has become 0x7FFFFFFF and 0 has become 0x80000000, so they rank as the signed values do.
    primary = order_.descending ? ~value : value;
  }
  // The order of arrival settles ties: where new goes before equal, the later of two records with
  // key 20 ends up first, as single insertions would have it.
  const auto position = static_cast<uint32_t>(entries_.size());
  const auto key_length = static_cast<uint8_t>(key.size());
  entries_.push_back(Entry{primary, std::move(record), position, key_length});
}

void OrderedLoad::finish() {
  sort_by_key(order_, entries_.data(), entries_.data() + entries_.size(),
              [this](const Entry& entry) { return entry.record.line(sort_field_); });
  // The entries are in order by now, so each goes to the end, within the room that add reserved.
  for (Entry& entry : entries_) list_.insert(list_.size(), std::move(entry.record));
  entries_.clear();
}

}  // namespace tolvek
