#include "records/record_view.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <utility>

#include "os/parallel_parts.h"
#include "records/amount.h"
#include "records/record_history.h"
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

bool is_blank(std::string_view line) { return line.find_first_not_of(" \t\r\n") == std::string_view::npos; }

// A key and its record, twelve bytes: the key in two halves keeps the entry
// at the alignment of its position.
struct Entry {
  uint32_t high, low;
  uint32_t position;
  uint64_t key() const { return uint64_t{high} << 32 | low; }
};

// The mark of an entry whose value is blank (or, by number, no number);
// positions stay below it, as record numbers do. While texts are told
// apart, an entry is also marked when its text goes on past the bytes its
// key holds, and when it starts a run of entries not yet told apart.
constexpr uint32_t BLANK = uint32_t{1} << 31;
constexpr uint32_t GOES_ON = uint32_t{1} << 30;
constexpr uint32_t RUN_START = uint32_t{1} << 29;
constexpr uint32_t INDEX = RUN_START - 1;
constexpr uint32_t NO_SLOT = ~uint32_t{0};

Entry entry(uint64_t key, uint32_t position) {
  return {static_cast<uint32_t>(key >> 32), static_cast<uint32_t>(key), position};
}

bool before(const Entry& a, const Entry& b) {
  constexpr uint32_t ORDERED = BLANK | INDEX;
  return a.key() != b.key() ? a.key() < b.key() : (a.position & ORDERED) < (b.position & ORDERED);
}

// Eight bytes of the folded text from `offset`, as a number that orders as
// they do; the zeros past its end put a text before the longer ones it
// begins.
uint64_t alphabetic_key(std::string_view text, size_t offset) {
  uint64_t key = 0;
  for (size_t i = offset; i < offset + 8; ++i) {
    key = key << 8 | (i < text.size() ? FOLD[static_cast<uint8_t>(text[i])] : 0);
  }
  return key;
}

// Sorted in pieces on all cores, the pieces then merged in pairs.
void sort_entries(Entry* first, Entry* last) {
  const auto count = static_cast<size_t>(last - first);
  const size_t parts = count < 4 * PIECE_RECORDS ? 1 : std::min<size_t>(machine_cores(), 16);
  const auto bound = [&](size_t part) { return first + count * part / parts; };
  run_parts(parts, [&](size_t part) { std::sort(bound(part), bound(part + 1), before); });
  for (size_t width = 1; width < parts; width *= 2) {
    const size_t merges = (parts + 2 * width - 1) / (2 * width);
    run_parts(merges, [&](size_t m) {
      const size_t from = m * 2 * width;
      const size_t middle = std::min(from + width, parts), to = std::min(from + 2 * width, parts);
      if (middle < to) std::inplace_merge(bound(from), bound(middle), bound(to), before);
    });
  }
}

// The runs of `count` entries (from `first`) that agree on their keys and
// whose texts go on, as pairs of where each starts and ends; the start of
// every run marked.
std::vector<uint32_t> tied_runs(Entry* first, size_t count) {
  for (size_t k = 1; k < count; ++k) {
    if (first[k].key() != first[k - 1].key()) first[k].position |= RUN_START;
  }
  std::vector<uint32_t> tied;
  for (size_t start = 0; start < count;) {
    size_t end = start + 1;
    bool goes_on = (first[start].position & GOES_ON) != 0;
    for (; end < count && (first[end].position & RUN_START) == 0; ++end) {
      goes_on |= (first[end].position & GOES_ON) != 0;
    }
    if (goes_on && end - start > 1) tied.insert(tied.end(), {static_cast<uint32_t>(start), static_cast<uint32_t>(end)});
    start = end;
  }
  return tied;
}

// The entries, in the order of their first eight bytes, put in that of
// their whole texts: each run that agrees so far is keyed again by the
// next eight bytes and sorted, until no run's texts go on. The texts are
// read in the order of the entries' places in `positions` (of `total`),
// where they lie near one another, not in the order of the entries.
template <class TextAt>
void order_alphabetic_ties(Entry* first, Entry* last, size_t total, bool descending, const TextAt& text_at) {
  const auto count = static_cast<size_t>(last - first);
  if (count < 2) return;
  first->position |= RUN_START;
  std::vector<uint32_t> slot;  // where the entry of each place is, while its run is tied
  for (size_t offset = 8;; offset += 8) {
    const std::vector<uint32_t> tied = tied_runs(first, count);
    if (tied.empty()) return;
    if (slot.empty()) slot.assign(total, NO_SLOT);
    const size_t runs = tied.size() / 2;
    run_pieces(runs, machine_cores(), [&](size_t r) {
      for (uint32_t k = tied[2 * r]; k < tied[2 * r + 1]; ++k) slot[first[k].position & INDEX] = k;
    });
    const size_t pieces = (total + PIECE_RECORDS - 1) / PIECE_RECORDS;
    run_pieces(pieces, machine_cores(), [&](size_t piece) {
      const size_t end = std::min(total, (piece + 1) * PIECE_RECORDS);
      for (size_t i = piece * PIECE_RECORDS; i < end; ++i) {
        if (slot[i] == NO_SLOT) continue;
        Entry& e = first[std::exchange(slot[i], NO_SLOT)];
        const std::string_view text = text_at(static_cast<uint32_t>(i));
        const uint64_t key = alphabetic_key(text, offset);
        e = entry(descending ? ~key : key, (e.position & ~GOES_ON) | (text.size() > offset + 8 ? GOES_ON : 0));
      }
    });
    run_pieces(runs, machine_cores(), [&](size_t r) {
      Entry* const from = first + tied[2 * r];
      Entry* const to = first + tied[2 * r + 1];
      for (Entry* e = from; e != to; ++e) e->position &= ~RUN_START;
      if (!std::is_sorted(from, to, before)) std::sort(from, to, before);
      from->position |= RUN_START;
    });
  }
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

std::string_view listed_line(const RecordList& records, uint32_t position, int line) {
  std::string_view text = records.line_view(static_cast<int32_t>(position), line);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

bool orders_as_number(int line) { return std::ranges::find(NUMERIC_LINES, line) != std::end(NUMERIC_LINES); }

void order_positions(const RecordList& records, std::vector<uint32_t>& positions, int line, bool descending) {
  const bool numeric = orders_as_number(line);
  const auto text_of = [&](uint32_t position) { return listed_line(records, position, line); };
  // Entries name their place in `positions`.
  const auto text_at = [&](uint32_t i) { return text_of(positions[i]); };
  // The descending order's keys are turned over. A blank value has the
  // highest key and its entry the mark, which puts it after every value
  // whatever the direction.
  std::vector<Entry> entries(positions.size());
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
        key = alphabetic_key(text, 0);
      }
      const auto at = static_cast<uint32_t>(i) | (!numeric && text.size() > 8 ? GOES_ON : 0);
      entries[i] = has_value ? entry(descending ? ~key : key, at) : entry(~uint64_t{0}, at | BLANK);
    }
  });
  Entry* const first = entries.data();
  Entry* const last = first + entries.size();
  sort_entries(first, last);
  Entry* const valued_end = std::partition_point(first, last, [](const Entry& e) { return (e.position & BLANK) == 0; });
  if (!numeric) order_alphabetic_ties(first, valued_end, positions.size(), descending, text_at);
  // The positions in their new order, through the entries' room.
  for (Entry* e = first; e != last; ++e) e->high = positions[e->position & INDEX];
  for (size_t i = 0; i < entries.size(); ++i) positions[i] = entries[i].high;
}

void apply_list_order(const std::vector<uint32_t>& order) {
  if (order.empty()) return;  // no record would be kept
  RecordList& list = record_store().records;
  const bool slot = list.tail_is_slot(record_field_count());
  ScratchArray<uint32_t> moves(order.size());
  std::copy(order.begin(), order.end(), moves.data());
  record_history().note_sort(moves);
  list.permute(moves);
  if (slot) insert_blank_record();
}

}  // namespace tolvek
