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
// The alphanumeric buckets: several a core, so that one that comes out
// large holds up no core for long, each from a sample large enough that
// they come out of much the same size.
constexpr size_t BUCKETS_PER_PART = 16;  // of at most 256 in all, numbered in a byte
constexpr size_t SAMPLES_PER_BUCKET = 32;
static_assert(PARTS_MAX * BUCKETS_PER_PART <= 256);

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

// The number of bytes that every key of records 0 to count - 1 starts
// with: what the order of the keys never depends on.
size_t shared_start(const RecordList& list, uint32_t count, int sort_field, size_t parts) {
  const std::string_view first = list.line_view(0, sort_field);
  std::atomic<size_t> shared{first.size()};
  run_parts(parts, [&](size_t part) {
    size_t length = shared.load(std::memory_order_relaxed);
    for (uint32_t i = slice_start(count, parts, part); i < slice_start(count, parts, part + 1) && length > 0; ++i) {
      // Another slice may have found less, and then this one can stop early.
      if ((i & 1023) == 0) length = std::min(length, shared.load(std::memory_order_relaxed));
      const std::string_view key = list.line_view(static_cast<int32_t>(i), sort_field);
      length = static_cast<size_t>(
          std::mismatch(first.data(), first.data() + std::min(length, key.size()), key.data()).first - first.data());
    }
    for (size_t now = shared.load(); length < now && !shared.compare_exchange_weak(now, length);) {
    }
  });
  return shared.load();
}

// The order of the whole sort, keys and then the tie rule, that places
// the splitters and the records between them, for keys without a NUL
// (which order as their bytes do, the shorter of two where one is the
// other's start).
struct KeyOrder {
  bool descending;
  bool new_first;
  size_t offset;  // every key shares the bytes before it

  bool before(const KeyEntry& a, std::string_view a_key, const KeyEntry& b, std::string_view b_key) const {
    if (a.primary != b.primary) return a.primary < b.primary;
    if (a_key.size() > offset + 8 || b_key.size() > offset + 8) {
      const int compared = a_key.substr(offset).compare(b_key.substr(offset));
      if (compared != 0) return descending ? compared > 0 : compared < 0;
    }
    return new_first ? a.position > b.position : a.position < b.position;
  }
};

// The alphanumeric order, a sample sort of twelve-byte entries: each
// record's position beside eight bytes of its key, from where the keys
// start to differ, so that most comparisons are of two integers close
// together in memory, not of texts scattered over the heap. A small
// collection sorts its entries in one run. A large one draws splitters from
// a sample of its keys, which cut it into buckets of much the same size
// whatever the keys are like; every core sorts its slice of the records
// into the buckets, in position order, and then the buckets, the largest
// first, sort on their own on all cores, reading the keys themselves only
// where eight bytes tie.
ScratchArray<uint32_t> key_prefix_order(const RecordList& list, uint32_t count, const SortOrder& order,
                                        int sort_field) {
  const auto key_of = [&list, sort_field](const KeyEntry& entry) {
    return list.line_view(static_cast<int32_t>(entry.position), sort_field);
  };
  const size_t parts = parts_for(count);
  // Past the bytes that all keys share, the first eight tell most keys apart.
  const size_t offset = parts == 1 ? 0 : shared_start(list, count, sort_field, parts);
  const auto entry_of = [&list, &order, sort_field](uint32_t i, size_t from) {
    const std::string_view key = list.line_view(static_cast<int32_t>(i), sort_field);
    return KeyEntry{key_chunk(key, from, order.descending), i};
  };
  ScratchArray<KeyEntry> entries(count);
  // From the first byte: chunks from another place order keys that hold a
  // NUL otherwise.
  const auto in_one_run = [&] {
    for (uint32_t i = 0; i < count; ++i) entries[i] = entry_of(i, 0);
    sort_by_key(order, entries.data(), entries.data() + count, key_of);
    return values_in_place(std::move(entries), [](const KeyEntry& entry) { return entry.position; });
  };
  if (parts == 1) return in_one_run();
  // Each slice of the records counts its own, so that a bucket is filled
  // in position order.
  const KeyOrder key_order{order.descending, order.new_before_equal, offset};
  const size_t bucket_count = parts * BUCKETS_PER_PART;
  std::vector<KeyEntry> splitters(bucket_count * SAMPLES_PER_BUCKET);
  uint64_t draw = 0x9E3779B97F4A7C15ull;
  for (KeyEntry& sample : splitters) {
    draw = draw * 6364136223846793005ull + 1442695040888963407ull;
    sample = entry_of(static_cast<uint32_t>((draw >> 32) * count >> 32), offset);
  }
  const auto sample_before = [&](const KeyEntry& a, const KeyEntry& b) {
    return key_order.before(a, key_of(a), b, key_of(b));
  };
  std::sort(splitters.begin(), splitters.end(), sample_before);
  for (size_t b = 1; b < bucket_count; ++b) splitters[b - 1] = splitters[b * SAMPLES_PER_BUCKET];
  splitters.resize(bucket_count - 1);
  std::vector<std::string_view> splitter_keys(splitters.size());
  std::vector<uint64_t> splitter_primaries(splitters.size());
  for (size_t s = 0; s < splitters.size(); ++s) {
    splitter_keys[s] = key_of(splitters[s]);
    splitter_primaries[s] = splitters[s].primary;
  }
  // The number of splitters at or before the entry; the texts are compared
  // only among the splitters whose first chunk is the entry's.
  const auto bucket_of = [&](const KeyEntry& entry, std::string_view key) {
    // Without branches, which would go either way at random.
    const uint64_t* base = splitter_primaries.data();
    for (size_t length = splitter_primaries.size(); length > 1;) {
      const size_t half = length / 2;
      base = base[half] <= entry.primary ? base + half : base;
      length -= half;
    }
    size_t high = static_cast<size_t>(base - splitter_primaries.data()) + (*base <= entry.primary ? 1 : 0);
    if (high == 0 || splitter_primaries[high - 1] != entry.primary) return static_cast<uint8_t>(high);
    size_t low = static_cast<size_t>(
        std::lower_bound(splitter_primaries.begin(), splitter_primaries.begin() + static_cast<ptrdiff_t>(high),
                         entry.primary) - splitter_primaries.begin());
    while (low < high) {
      const size_t middle = (low + high) / 2;
      if (key_order.before(entry, key, splitters[middle], splitter_keys[middle])) {
        high = middle;
      } else {
        low = middle + 1;
      }
    }
    return static_cast<uint8_t>(low);
  };
  ScratchArray<uint32_t> places(parts * bucket_count);
  ScratchArray<uint8_t> buckets(count);
  std::atomic<bool> holds_nul{false};
  run_parts(parts, [&](size_t part) {
    uint32_t* counts = places.data() + part * bucket_count;
    bool nul = false;
    for (uint32_t i = slice_start(count, parts, part); i < slice_start(count, parts, part + 1); ++i) {
      const std::string_view key = list.line_view(static_cast<int32_t>(i), sort_field);
      nul |= std::find(key.begin(), key.end(), '\0') != key.end();
      buckets[i] = bucket_of(KeyEntry{key_chunk(key, offset, order.descending), i}, key);
      ++counts[buckets[i]];
    }
    if (nul) holds_nul = true;
  });
  // Chunks order such keys otherwise than their bytes do, and not as any
  // one comparison of two keys can tell.
  if (holds_nul) {
    buckets = ScratchArray<uint8_t>();
    return in_one_run();
  }
  std::vector<uint32_t> bucket_starts(bucket_count + 1);
  uint32_t place = 0;
  for (size_t bucket = 0; bucket < bucket_count; ++bucket) {
    bucket_starts[bucket] = place;
    for (size_t part = 0; part < parts; ++part) {
      place += std::exchange(places[part * bucket_count + bucket], place);
    }
  }
  bucket_starts[bucket_count] = place;
  run_parts(parts, [&](size_t part) {
    uint32_t* next = places.data() + part * bucket_count;
    for (uint32_t i = slice_start(count, parts, part); i < slice_start(count, parts, part + 1); ++i) {
      entries[next[buckets[i]]++] = entry_of(i, offset);
    }
  });
  places = ScratchArray<uint32_t>();
  buckets = ScratchArray<uint8_t>();
  // The largest first, so that no core is left with a large one at the end.
  std::vector<uint32_t> crowded;
  for (uint32_t bucket = 0; bucket < bucket_count; ++bucket) {
    if (bucket_starts[bucket + 1] - bucket_starts[bucket] > 1) crowded.push_back(bucket);
  }
  const auto size_of = [&bucket_starts](uint32_t bucket) {
    return bucket_starts[bucket + 1] - bucket_starts[bucket];
  };
  std::sort(crowded.begin(), crowded.end(),
            [&size_of](uint32_t a, uint32_t b) { return size_of(a) > size_of(b); });
  run_pieces(crowded.size(), parts, [&](size_t k) {
    KeyEntry* first = entries.data() + bucket_starts[crowded[k]];
    sort_by_key(order, first, first + size_of(crowded[k]), key_of, offset);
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
