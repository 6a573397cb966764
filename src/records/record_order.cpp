#include "records/record_order.h"

#include <algorithm>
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

// Eight bytes of a key from `offset` as a number that orders as the bytes
// do. Keys hold no NUL, so the zeros past the end order a prefix first.
uint64_t key_chunk(std::string_view key, size_t offset, bool descending) {
  uint64_t value = 0;
  for (size_t i = 0; i < 8; ++i) {
    const size_t at = offset + i;
    value = (value << 8) | (at < key.size() ? static_cast<uint8_t>(key[at]) : 0u);
  }
  return descending ? ~value : value;
}

}  // namespace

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
    magnitude = std::min(magnitude * 10 + (key[i] - '0'), LIMIT);
  }
  const int64_t value = negative ? -magnitude : magnitude;
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

bool goes_past(const SortOrder& order, std::string_view met, std::string_view added) {
  if (order.append) return true;
  int c = compare_keys(order, met, added);
  if (order.descending) c = -c;
  return c < 0 || (c == 0 && !order.new_before_equal);
}

OrderedLoad::OrderedLoad(RecordList& list, int16_t sort_mode, int sort_field)
    : list_(list), order_(sort_order(sort_mode)), sort_field_(sort_field) {}

void OrderedLoad::add(RecordText record) {
  const std::string_view key = record.line(sort_field_);
  Entry entry{0, static_cast<uint32_t>(list_.size()), static_cast<uint8_t>(key.size())};
  if (order_.key == SortKey::ALPHANUMERIC) {
    entry.primary = key_chunk(key, 0, order_.descending);
  } else if (order_.key == SortKey::NUMERIC) {
    // The sign bit flipped: a signed value as an ascending unsigned one.
    const uint64_t value = static_cast<uint32_t>(key_value(key)) ^ 0x80000000u;
    entry.primary = order_.descending ? ~value : value;
  }
  entries_.push_back(entry);
  try {
    list_.insert(list_.size(), std::move(record));
  } catch (...) {
    entries_.pop_back();
    throw;
  }
}

uint64_t OrderedLoad::chunk(uint32_t position, size_t offset) const {
  return key_chunk(list_.record(static_cast<int32_t>(position)).line(sort_field_), offset,
                   order_.descending);
}

// Sorts by the key's bytes from `offset`, eight at a time: runs that agree
// on them and go on further are sorted again by the next eight.
void OrderedLoad::sort_run(Entry* first, Entry* last, size_t offset) {
  const bool new_first = order_.new_before_equal;
  std::sort(first, last, [new_first](const Entry& a, const Entry& b) {
    if (a.primary != b.primary) return a.primary < b.primary;
    return new_first ? a.position > b.position : a.position < b.position;
  });
  if (order_.key != SortKey::ALPHANUMERIC) return;
  const size_t next = offset + 8;
  for (Entry* run = first; run != last;) {
    Entry* end = run;
    bool goes_on = false;
    for (; end != last && end->primary == run->primary; ++end) goes_on |= end->key_length > next;
    if (goes_on && end - run > 1) {
      for (Entry* e = run; e != end; ++e) e->primary = chunk(e->position, next);
      sort_run(run, end, next);
    }
    run = end;
  }
}

void OrderedLoad::finish() {
  if (entries_.empty()) return;
  sort_run(entries_.data(), entries_.data() + entries_.size(), 0);
  // Entry i names the record that belongs at position i; follow each cycle
  // of that permutation with swaps, marking the places done.
  const auto count = static_cast<uint32_t>(entries_.size());
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t j = i;
    while (entries_[j].position != i) {
      const uint32_t from = entries_[j].position;
      list_.swap_records(static_cast<int32_t>(j), static_cast<int32_t>(from));
      entries_[j].position = j;
      j = from;
    }
    entries_[j].position = j;
  }
}

}  // namespace tolvek
