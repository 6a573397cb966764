#include "records/memory_sort.h"

#include <array>

#include "records/record_order.h"

namespace tolvek {

namespace {

bool line_reloads_unchanged(std::string_view line, size_t width) {
  if (line.empty() || line.size() > width + 1 || line.back() != '\n') return false;
  line.remove_suffix(1);
  return line.find_first_of("\n\r" "\x1a") == std::string_view::npos;
}

// A stable sort of (key << 32 | position) by the key, sixteen bits a pass.
void radix_sort_by_key(std::vector<uint64_t>& items) {
  std::vector<uint64_t> spare(items.size());
  for (const int shift : {32, 48}) {
    std::array<size_t, (1 << 16) + 1> starts{};
    for (const uint64_t item : items) ++starts[((item >> shift) & 0xFFFF) + 1];
    for (size_t d = 1; d < starts.size(); ++d) starts[d] += starts[d - 1];
    for (const uint64_t item : items) spare[starts[(item >> shift) & 0xFFFF]++] = item;
    items.swap(spare);
  }
}

std::vector<uint32_t> numeric_order(const RecordList& list, uint32_t count, const SortOrder& order,
                                    int sort_field) {
  std::vector<uint64_t> items(count);
  // Laid out in the order of ties, which a stable sort keeps.
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t position = order.new_before_equal ? count - 1 - i : i;
    // The sign bit flipped: a signed value as an ascending unsigned one.
    uint32_t key = static_cast<uint32_t>(key_value(list.line_view(position, sort_field))) ^ 0x80000000u;
    if (order.descending) key = ~key;
    items[i] = uint64_t{key} << 32 | position;
  }
  radix_sort_by_key(items);
  std::vector<uint32_t> positions(count);
  for (uint32_t i = 0; i < count; ++i) positions[i] = static_cast<uint32_t>(items[i]);
  return positions;
}

struct KeyEntry {
  uint64_t primary;
  uint32_t position;
  uint8_t key_length;
};

std::vector<uint32_t> key_prefix_order(const RecordList& list, uint32_t count, const SortOrder& order,
                                       int sort_field) {
  std::vector<KeyEntry> entries(count);
  for (uint32_t i = 0; i < count; ++i) {
    const std::string_view key = list.line_view(i, sort_field);
    entries[i] = {key_chunk(key, 0, order.descending), i, static_cast<uint8_t>(key.size())};
  }
  const auto key_of = [&list, sort_field](const KeyEntry& entry) {
    return list.line_view(static_cast<int32_t>(entry.position), sort_field);
  };
  sort_by_key(order, entries.data(), entries.data() + entries.size(), key_of);
  std::vector<uint32_t> positions(count);
  for (uint32_t i = 0; i < count; ++i) positions[i] = entries[i].position;
  return positions;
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

std::vector<uint32_t> reload_order(const RecordList& list, int32_t count, int16_t sort_mode,
                                   int sort_field) {
  const SortOrder order = sort_order(sort_mode);
  const auto n = static_cast<uint32_t>(count);
  if (order.key == SortKey::NUMERIC) return numeric_order(list, n, order, sort_field);
  return key_prefix_order(list, n, order, sort_field);
}

}  // namespace tolvek
