#include "records/memory_sort.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <utility>
#include <vector>

#include "os/parallel_parts.h"
#include "records/record_order.h"

namespace tolvek {

namespace {

bool line_reloads_unchanged(std::string_view line, size_t width) {
  if (line.empty() || line.size() > width + 1 || line.back() != '\n') return false;
  line.remove_suffix(1);
  return line.find_first_of("\n\r" "\x1a") == std::string_view::npos;
}

// Below this many records one thread orders them all.
constexpr uint32_t PARALLEL_RECORDS = 1 << 14;
constexpr size_t PARTS_MAX = 8;
// The alphanumeric buckets: the first two bytes of the key.
constexpr int BUCKET_BITS = 16;
constexpr size_t BUCKETS = size_t{1} << BUCKET_BITS;

size_t parts_for(uint32_t count) {
  return count < PARALLEL_RECORDS ? 1 : std::min(machine_cores(), PARTS_MAX);
}

// Where part `part` of `parts` slices of count records starts.
uint32_t slice_start(uint32_t count, size_t parts, size_t part) {
  return static_cast<uint32_t>(uint64_t{count} * part / parts);
}

// Entry i of `entries` (of 4 or more bytes each) becomes the uint32 value
// of(entries[i]), entry i's value landing on bytes no later entry holds.
template <class Entry, class ValueOf>
ScratchArray<uint32_t> values_in_place(ScratchArray<Entry>&& entries, const ValueOf& value_of) {
  static_assert(sizeof(Entry) >= sizeof(uint32_t));
  auto* bytes = reinterpret_cast<char*>(entries.data());
  const size_t count = entries.size();
  for (size_t i = 0; i < count; ++i) {
    const uint32_t value = value_of(entries[i]);
    std::memcpy(bytes + i * sizeof(uint32_t), &value, sizeof(uint32_t));
  }
  return std::move(entries).template reused_as<uint32_t>(count);
}

// The positions 0 to count - 1, in the order of their keys (a stable sort
// of `layout` by them, sixteen bits a pass); a pass in which every key has
// the same digit is left out.
template <class Layout>
ScratchArray<uint32_t> radix_sort_by_key(const ScratchArray<uint32_t>& keys, const Layout& layout) {
  const size_t count = keys.size();
  ScratchArray<uint32_t> sorted;
  for (const int shift : {0, 16}) {
    const auto digit = [shift](uint32_t key) { return (key >> shift) & 0xFFFF; };
    ScratchArray<size_t> starts((size_t{1} << 16) + 1);
    for (size_t i = 0; i < count; ++i) ++starts[digit(keys[i]) + 1];
    if (std::find(starts.data(), starts.data() + starts.size(), count) != starts.data() + starts.size()) continue;
    for (size_t d = 1; d < starts.size(); ++d) starts[d] += starts[d - 1];
    ScratchArray<uint32_t> next(count);
    for (size_t i = 0; i < count; ++i) {
      const uint32_t position = sorted.data() == nullptr ? layout(i) : sorted[i];
      next[starts[digit(keys[position])]++] = position;
    }
    sorted = std::move(next);
  }
  if (sorted.data() == nullptr) {
    sorted = ScratchArray<uint32_t>(count);
    for (size_t i = 0; i < count; ++i) sorted[i] = layout(i);
  }
  return sorted;
}

ScratchArray<uint32_t> numeric_order(const RecordList& list, uint32_t count, const SortOrder& order,
                                     int sort_field) {
  ScratchArray<uint32_t> keys(count);
  const size_t parts = parts_for(count);
  run_parts(parts, [&](size_t part) {
    for (uint32_t i = slice_start(count, parts, part); i < slice_start(count, parts, part + 1); ++i) {
      // The sign bit flipped: a signed value as an ascending unsigned one.
      const uint32_t key = static_cast<uint32_t>(key_value(list.line_view(static_cast<int32_t>(i), sort_field))) ^ 0x80000000u;
      keys[i] = order.descending ? ~key : key;
    }
  });
  // Laid out in the order of ties, which a stable sort keeps.
  const bool new_first = order.new_before_equal;
  return radix_sort_by_key(keys, [count, new_first](size_t i) {
    return static_cast<uint32_t>(new_first ? count - 1 - i : i);
  });
}

// Twelve bytes: a quarter less to hold while the sort runs.
#pragma pack(push, 4)
struct KeyEntry {
  uint64_t primary;
  uint32_t position;
};
#pragma pack(pop)
static_assert(sizeof(KeyEntry) == 12);

ScratchArray<uint32_t> key_prefix_order(const RecordList& list, uint32_t count, const SortOrder& order,
                                        int sort_field) {
  const auto entry_of = [&list, &order, sort_field](uint32_t i) {
    const std::string_view key = list.line_view(static_cast<int32_t>(i), sort_field);
    return KeyEntry{key_chunk(key, 0, order.descending), i};
  };
  const auto key_of = [&list, sort_field](const KeyEntry& entry) {
    return list.line_view(static_cast<int32_t>(entry.position), sort_field);
  };
  ScratchArray<KeyEntry> entries(count);
  const size_t parts = parts_for(count);
  if (parts == 1) {
    for (uint32_t i = 0; i < count; ++i) entries[i] = entry_of(i);
    sort_by_key(order, entries.data(), entries.data() + count, key_of);
    return values_in_place(std::move(entries), [](const KeyEntry& entry) { return entry.position; });
  }
  // Bucketed by the keys' first two bytes, each slice of the records
  // counting its own, so that a bucket is filled in position order and then
  // sorts on its own, on whichever core is free.
  const auto bucket_of = [](const KeyEntry& entry) { return entry.primary >> (64 - BUCKET_BITS); };
  ScratchArray<uint32_t> places(parts * BUCKETS);
  run_parts(parts, [&](size_t part) {
    uint32_t* counts = places.data() + part * BUCKETS;
    for (uint32_t i = slice_start(count, parts, part); i < slice_start(count, parts, part + 1); ++i) {
      ++counts[bucket_of(entry_of(i))];
    }
  });
  std::vector<uint32_t> bucket_starts(BUCKETS + 1);
  uint32_t place = 0;
  for (size_t bucket = 0; bucket < BUCKETS; ++bucket) {
    bucket_starts[bucket] = place;
    for (size_t part = 0; part < parts; ++part) {
      place += std::exchange(places[part * BUCKETS + bucket], place);
    }
  }
  bucket_starts[BUCKETS] = place;
  run_parts(parts, [&](size_t part) {
    uint32_t* next = places.data() + part * BUCKETS;
    for (uint32_t i = slice_start(count, parts, part); i < slice_start(count, parts, part + 1); ++i) {
      const KeyEntry entry = entry_of(i);
      entries[next[bucket_of(entry)]++] = entry;
    }
  });
  places = ScratchArray<uint32_t>();
  // The largest first, so that no core is left with a large one at the end.
  std::vector<uint32_t> crowded;
  for (uint32_t bucket = 0; bucket < BUCKETS; ++bucket) {
    if (bucket_starts[bucket + 1] - bucket_starts[bucket] > 1) crowded.push_back(bucket);
  }
  const auto size_of = [&bucket_starts](uint32_t bucket) {
    return bucket_starts[bucket + 1] - bucket_starts[bucket];
  };
  std::sort(crowded.begin(), crowded.end(),
            [&size_of](uint32_t a, uint32_t b) { return size_of(a) > size_of(b); });
  std::atomic<size_t> taken{0};
  run_parts(parts, [&](size_t) {
    for (size_t k = taken++; k < crowded.size(); k = taken++) {
      KeyEntry* first = entries.data() + bucket_starts[crowded[k]];
      sort_by_key(order, first, first + size_of(crowded[k]), key_of);
    }
  });
  return values_in_place(std::move(entries), [](const KeyEntry& entry) { return entry.position; });
}

}  // namespace

bool reloads_unchanged(const RecordList& list, int32_t count, int field_count, size_t width) {
  for (int32_t r = 0; r < count; ++r) {
    const RecordText& record = list.record(r);
    if (record.line_count() != field_count) return false;
    // The loader made it under the same rules.
    if (record.in_place()) continue;
    for (int k = 0; k < field_count; ++k) {
      if (!line_reloads_unchanged(record.line(k), width)) return false;
    }
  }
  return true;
}

ScratchArray<uint32_t> reload_order(const RecordList& list, int32_t count, int16_t sort_mode,
                                    int sort_field) {
  const SortOrder order = sort_order(sort_mode);
  const auto n = static_cast<uint32_t>(count);
  if (order.key == SortKey::NUMERIC) return numeric_order(list, n, order, sort_field);
  return key_prefix_order(list, n, order, sort_field);
}

}  // namespace tolvek
