#include "records/record_view.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "os/parallel_parts.h"
#include "records/amount.h"
#include "records/record_list.h"

namespace tolvek {

namespace {

// The upper- and lower-case letters of code page 437 that come in pairs.
constexpr std::pair<uint8_t, uint8_t> ACCENTED_PAIRS[] = {
    {0x80, 0x87},  // Ç ç
    {0x9A, 0x81},  // Ü ü
    {0x90, 0x82},  // É é
    {0x8E, 0x84},  // Ä ä
    {0x8F, 0x86},  // Å å
    {0x92, 0x91},  // Æ æ
    {0x99, 0x94},  // Ö ö
    {0xA5, 0xA4},  // Ñ ñ
};

constexpr std::array<uint8_t, 256> make_fold_table() {
  std::array<uint8_t, 256> table{};
  for (int b = 0; b < 256; ++b) table[b] = static_cast<uint8_t>(b);
  for (int b = 'A'; b <= 'Z'; ++b) table[b] = static_cast<uint8_t>(b - 'A' + 'a');
  for (const auto& [upper, lower] : ACCENTED_PAIRS) table[upper] = lower;
  return table;
}

constexpr std::array<uint8_t, 256> FOLD = make_fold_table();

// Records a piece of the filter or of the keys takes: enough that the
// threads' start-up is small beside it.
constexpr size_t PIECE_RECORDS = 1 << 14;

// The amount lines and the year: the lines read as numbers.
constexpr int NUMERIC_LINES[] = {1, 6, 7, 8};

std::string_view without_line_end(std::string_view line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  return line;
}

bool is_blank(std::string_view line) { return line.find_first_not_of(" \t\r\n") == std::string_view::npos; }

// A key and its record, twelve bytes: the key in two halves keeps the entry
// at the alignment of its position.
struct Entry {
  uint32_t high, low;
  uint32_t position;
  uint64_t key() const { return uint64_t{high} << 32 | low; }
};

Entry entry(uint64_t key, uint32_t position) {
  return {static_cast<uint32_t>(key >> 32), static_cast<uint32_t>(key), position};
}

// The first eight bytes of the folded text, as a number that orders as
// they do.
uint64_t alphabetic_key(std::string_view text) {
  uint64_t key = 0;
  for (size_t i = 0; i < 8; ++i) {
    key = key << 8 | (i < text.size() ? FOLD[static_cast<uint8_t>(text[i])] : 0);
  }
  return key;
}

int compare_folded(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const uint8_t x = FOLD[static_cast<uint8_t>(a[i])], y = FOLD[static_cast<uint8_t>(b[i])];
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace

uint8_t fold_case(uint8_t byte) { return FOLD[byte]; }

bool holds_folded(std::string_view text, std::string_view folded_pattern) {
  if (folded_pattern.empty()) return true;
  if (text.size() < folded_pattern.size()) return false;
  const auto* t = reinterpret_cast<const uint8_t*>(text.data());
  const auto* p = reinterpret_cast<const uint8_t*>(folded_pattern.data());
  const size_t m = folded_pattern.size();
  const size_t last = text.size() - m;
  for (size_t i = 0; i <= last; ++i) {
    if (FOLD[t[i]] != p[0]) continue;
    size_t k = 1;
    while (k < m && FOLD[t[i + k]] == p[k]) ++k;
    if (k == m) return true;
  }
  return false;
}

std::vector<uint32_t> filter_positions(const RecordList& records, std::span<const uint32_t> positions,
                                       int field_count, std::string_view filter) {
  // A line end would let a filter reach from one line into the next.
  if (filter.find('\n') != std::string_view::npos) return {};
  const size_t total = positions.size();
  std::string folded(filter);
  for (char& c : folded) c = static_cast<char>(FOLD[static_cast<uint8_t>(c)]);

  const size_t pieces = (total + PIECE_RECORDS - 1) / PIECE_RECORDS;
  std::vector<std::vector<uint32_t>> found(pieces);
  run_pieces(pieces, machine_cores(), [&](size_t piece) {
    const size_t end = std::min(total, (piece + 1) * PIECE_RECORDS);
    std::vector<uint32_t>& kept = found[piece];
    for (size_t i = piece * PIECE_RECORDS; i < end; ++i) {
      const uint32_t position = positions[i];
      if (holds_folded(records.record(static_cast<int32_t>(position)).text(field_count), folded)) {
        kept.push_back(position);
      }
    }
  });
  size_t kept = 0;
  for (const auto& piece : found) kept += piece.size();
  std::vector<uint32_t> held;
  held.reserve(kept);
  for (auto& piece : found) {
    held.insert(held.end(), piece.begin(), piece.end());
    std::vector<uint32_t>().swap(piece);
  }
  return held;
}

bool orders_as_number(int line) { return std::ranges::find(NUMERIC_LINES, line) != std::end(NUMERIC_LINES); }

void order_positions(const RecordList& records, std::vector<uint32_t>& positions, int line, bool descending) {
  const bool numeric = orders_as_number(line);
  const auto text_of = [&](uint32_t position) {
    return without_line_end(records.line_view(static_cast<int32_t>(position), line));
  };
  // Keys for all, then those with a value ahead of the blanks in their
  // order; the descending order's keys are turned over.
  std::vector<Entry> entries(positions.size());
  std::vector<uint8_t> valued(positions.size());
  const size_t pieces = (positions.size() + PIECE_RECORDS - 1) / PIECE_RECORDS;
  run_pieces(pieces, machine_cores(), [&](size_t piece) {
    const size_t end = std::min(positions.size(), (piece + 1) * PIECE_RECORDS);
    for (size_t i = piece * PIECE_RECORDS; i < end; ++i) {
      const std::string_view text = text_of(positions[i]);
      uint64_t key = 0;
      bool has_value = !is_blank(text);
      if (has_value && numeric) {
        const std::optional<Amount> amount = read_amount(text);
        has_value = amount.has_value();
        if (has_value) key = static_cast<uint64_t>(amount->hundredths) ^ (uint64_t{1} << 63);
      } else if (has_value) {
        key = alphabetic_key(text);
      }
      entries[i] = entry(descending ? ~key : key, static_cast<uint32_t>(i));
      valued[i] = has_value;
    }
  });
  const auto blanks = std::stable_partition(entries.begin(), entries.end(),
                                            [&](const Entry& e) { return valued[e.position] != 0; });
  std::vector<uint8_t>().swap(valued);
  const auto before = [&](const Entry& a, const Entry& b) {
    if (a.key() != b.key()) return a.key() < b.key();
    if (!numeric) {
      const int c = compare_folded(text_of(positions[a.position]), text_of(positions[b.position]));
      if (c != 0) return descending ? c > 0 : c < 0;
    }
    return a.position < b.position;
  };
  std::sort(entries.begin(), blanks, before);
  std::vector<uint32_t> ordered(positions.size());
  for (size_t i = 0; i < entries.size(); ++i) ordered[i] = positions[entries[i].position];
  positions.swap(ordered);
}

void apply_list_order(const std::vector<uint32_t>& order) {
  if (order.empty()) return;  // no record would be kept
  RecordList& list = record_store.records;
  const bool slot = list.tail_is_slot(record_field_count());
  ScratchArray<uint32_t> moves(order.size());
  std::copy(order.begin(), order.end(), moves.data());
  list.permute(moves);
  if (slot) insert_blank_record();
}

}  // namespace tolvek
