#include "records/record_view.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <mutex>
#include <new>
#include <numeric>
#include <optional>
#include <string_view>
#include <utility>

#include "os/parallel_parts.h"
#include "os/scratch_array.h"
#include "records/amount.h"
#include "records/entry_sort.h"
#include "records/record_history.h"
#include "records/record_list.h"
#include "records/record_text.h"
#include "records/text_key.h"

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

// The marks of an entry: its value is blank (or, by number, no number),
// which is part of its rank and puts it after every value of the same key;
// its text goes on past the bytes its key holds; it starts a run of
// entries whose texts agree on every byte read so far.
constexpr uint32_t BLANK = uint32_t{1} << 31;
constexpr uint32_t GOES_ON = uint32_t{1} << 30;
constexpr uint32_t RUN_START = uint32_t{1} << 29;
constexpr uint32_t INDEX = RUN_START - 1;  // the entry's place in the positions
constexpr uint32_t RANK = BLANK | INDEX;
constexpr uint32_t NO_SLOT = ~uint32_t{0};

// How many places ahead of the one whose text is read the entry to be
// written is asked of memory.
constexpr size_t WRITE_AHEAD = 16;

// Runs this long are sorted on all cores, one after another; shorter ones
// each on one core, many at once.
constexpr size_t LONG_RUN = 1 << 16;

template <class Work>
void for_each_piece(size_t count, const Work& work) {
  run_pieces((count + PIECE_RECORDS - 1) / PIECE_RECORDS, machine_cores(), [&](size_t piece) {
    work(piece * PIECE_RECORDS, std::min(count, (piece + 1) * PIECE_RECORDS));
  });
}

// Calls visit(from, to) for each run of entries from `first` to `last`,
// as their RUN_START marks cut them, on all cores: pieces of the entries,
// each from the first run that starts in it.
template <class Visit>
void for_each_run(OrderEntry* first, OrderEntry* last, const Visit& visit) {
  const auto count = static_cast<size_t>(last - first);
  const size_t pieces = (count + PIECE_RECORDS - 1) / PIECE_RECORDS;
  std::vector<OrderEntry*> cuts(pieces + 1, last);
  for_each_piece(count, [&](size_t from, size_t to) {
    OrderEntry* cut = first + from;
    while (cut != first + to && (cut->at & RUN_START) == 0) ++cut;
    cuts[from / PIECE_RECORDS] = cut == first + to ? last : cut;
  });
  // A piece that no run starts in leaves its runs to the one before.
  for (size_t piece = pieces; piece-- > 0;) cuts[piece] = std::min(cuts[piece], cuts[piece + 1]);
  run_pieces(pieces, machine_cores(), [&](size_t piece) {
    OrderEntry* const piece_end = cuts[piece + 1];
    for (OrderEntry* run = cuts[piece]; run != piece_end;) {
      OrderEntry* end = run + 1;
      while (end != piece_end && (end->at & RUN_START) == 0) ++end;
      visit(run, end);
      run = end;
    }
  });
}

// Marks where the key changes from `from` on, and `from` itself.
void mark_runs(OrderEntry* from, OrderEntry* to) {
  from->at |= RUN_START;
  for (OrderEntry* e = from + 1; e < to; ++e) {
    if (e->key != e[-1].key) e->at |= RUN_START;
  }
}

// Sorts the entries of a run by their new keys and marks the runs within.
void order_run(OrderEntry* from, OrderEntry* to) {
  const auto before = [](const OrderEntry& a, const OrderEntry& b) {
    return a.key != b.key ? a.key < b.key : (a.at & RANK) < (b.at & RANK);
  };
  if (std::is_sorted(from, to, before)) {
    mark_runs(from, to);
    return;
  }
  for (OrderEntry* e = from; e != to; ++e) e->at &= ~RUN_START;
  sort_order_entries(from, to, RANK);
  mark_runs(from, to);
}

// The valued entries, in the order of their keys and then of their
// places, put in that of their whole texts: each run whose texts agree so
// far and go on is keyed again by the next letters and sorted, until no
// run's texts go on. The texts are read in the order of the places, where
// they lie near one another, not in the order of the entries: `slots`
// (one a place) says where the entry of each place is while its run is
// tied, and whether it starts the run. record_of(place) is the record whose
// text it is. False when a letter has no place in text_key's keys, and then
// the order is not made.
template <class RecordOf>
bool order_alphabetic_ties(OrderEntry* first, OrderEntry* last, uint32_t* slots, size_t places,
                           const RecordList& records, int line, bool descending, const TextKey& text_key,
                           const RecordOf& record_of) {
  if (first == last) return true;
  for_each_piece(places, [&](size_t from, size_t to) { std::fill(slots + from, slots + to, NO_SLOT); });
  for_each_piece(static_cast<size_t>(last - first), [&](size_t from, size_t to) {
    for (size_t k = std::max<size_t>(from, 1); k < to; ++k) {
      if (first[k].key != first[k - 1].key) first[k].at |= RUN_START;
    }
  });
  first->at |= RUN_START;
  const size_t letters = text_key.letters();
  for (size_t offset = letters;; offset += letters) {
    std::atomic<bool> tied{false};
    for_each_run(first, last, [&](OrderEntry* from, OrderEntry* to) {
      if (to - from < 2 || std::none_of(from, to, [](const OrderEntry& e) { return (e.at & GOES_ON) != 0; })) return;
      for (OrderEntry* e = from; e != to; ++e) {
        slots[e->at & INDEX] = static_cast<uint32_t>(e - first) | (e->at & RUN_START);
      }
      tied.store(true, std::memory_order_relaxed);
    });
    if (!tied) return true;
    std::atomic<bool> letters_held{true};
    for_each_piece(places, [&](size_t from, size_t to) {
      bool held = true;
      for (size_t i = from; i < to; ++i) {
        // The entries lie scattered: the one a few places on is asked of
        // memory now, to be written when its place comes.
        if (i + WRITE_AHEAD < to && slots[i + WRITE_AHEAD] != NO_SLOT) {
          __builtin_prefetch(first + (slots[i + WRITE_AHEAD] & INDEX), 1);
        }
        if (slots[i] == NO_SLOT) continue;
        const uint32_t slot = std::exchange(slots[i], NO_SLOT);
        const std::string_view text = listed_line(records, record_of(i), line);
        const uint64_t key = text_key.key(text, offset, held);
        // Written whole, without the entry's old marks being read.
        first[slot & INDEX] = {descending ? ~key : key, static_cast<uint32_t>(i) | (slot & RUN_START) |
                                                            (text.size() > offset + letters ? GOES_ON : 0)};
      }
      if (!held) letters_held = false;
    });
    if (!letters_held) return false;
    // Room for as many long runs as there can be: a failure to get memory
    // must come here, not on another core.
    std::vector<std::pair<OrderEntry*, OrderEntry*>> long_runs;
    long_runs.reserve(static_cast<size_t>(last - first) / LONG_RUN);
    std::mutex long_lock;
    for_each_run(first, last, [&](OrderEntry* from, OrderEntry* to) {
      if (to - from < 2) return;
      if (static_cast<size_t>(to - from) < LONG_RUN) {
        order_run(from, to);
      } else {
        const std::lock_guard hold(long_lock);
        long_runs.emplace_back(from, to);
      }
    });
    for (const auto& [from, to] : long_runs) order_run(from, to);
  }
}

// The folded letters of line `line` of some of the records, spread evenly
// over the positions: of all of them when there are few.
std::array<bool, 256> letters_sampled(const RecordList& records, const std::vector<uint32_t>& positions, int line) {
  constexpr size_t SAMPLES = 4096;
  std::array<bool, 256> held{};
  const size_t step = std::max<size_t>(1, positions.size() / SAMPLES);
  for (size_t i = 0; i < positions.size(); i += step) {
    for (const char c : listed_line(records, positions[i], line)) held[FOLD[static_cast<uint8_t>(c)]] = true;
  }
  return held;
}

// What making the entries found: whether the positions are 0 to size - 1
// in that order, and whether the text key held every letter it read.
struct Keyed {
  bool in_file_order;
  bool letters_held;
};

// The entry of each of the positions, keyed by line `line` of its record:
// by number, or by text_key. The descending order's keys are turned over.
// A blank value has the highest key and its entry the mark, which puts it
// after every value whatever the direction.
Keyed make_entries(OrderEntry* entries, const RecordList& records, const std::vector<uint32_t>& positions, int line,
                   bool descending, const TextKey& text_key) {
  const bool numeric = orders_as_number(line);
  std::atomic<bool> in_file_order{true}, letters_held{true};
  for_each_piece(positions.size(), [&](size_t from, size_t to) {
    bool in_order = true, held = true;
    for (size_t i = from; i < to; ++i) {
      in_order = in_order && positions[i] == i;
      const std::string_view text = listed_line(records, positions[i], line);
      uint64_t key = 0;
      bool has_value = !is_blank(text);
      if (has_value && numeric) {
        const std::optional<Amount> amount = read_amount(text);
        has_value = amount.has_value();
        if (has_value) key = static_cast<uint64_t>(amount->hundredths) ^ (uint64_t{1} << 63);
      } else if (has_value) {
        key = text_key.key(text, 0, held);
      }
      const auto at = static_cast<uint32_t>(i) | (!numeric && text.size() > text_key.letters() ? GOES_ON : 0);
      entries[i] = has_value ? OrderEntry{descending ? ~key : key, at} : OrderEntry{~uint64_t{0}, at | BLANK};
    }
    if (!in_order) in_file_order = false;
    if (!held) letters_held = false;
  });
  return {in_file_order, letters_held};
}

// The entries of the positions made and sorted by line `line`, texts
// keyed by text_key; `in_file_order` says whether the positions were 0 to
// size - 1, whose room then held the slots. False when a letter has no
// place in text_key's keys: the entries are not in order then.
bool order_entries(ScratchArray<OrderEntry>& entries, const RecordList& records, std::vector<uint32_t>& positions,
                   int line, bool descending, const TextKey& text_key, bool& in_file_order) {
  const Keyed keyed = make_entries(entries.data(), records, positions, line, descending, text_key);
  in_file_order = keyed.in_file_order;
  if (!keyed.letters_held) return false;
  OrderEntry* const first = entries.data();
  OrderEntry* const last = first + entries.size();
  sort_order_entries(first, last, RANK);
  if (orders_as_number(line)) return true;
  OrderEntry* const valued_end = std::partition_point(first, last, [](const OrderEntry& e) { return (e.at & BLANK) == 0; });
  if (!in_file_order) {
    ScratchArray<uint32_t> slots(entries.size());
    return order_alphabetic_ties(first, valued_end, slots.data(), entries.size(), records, line, descending, text_key,
                                 [&positions](size_t place) { return positions[place]; });
  }
  try {
    return order_alphabetic_ties(first, valued_end, positions.data(), positions.size(), records, line, descending,
                                 text_key, [](size_t place) { return static_cast<uint32_t>(place); });
  } catch (const std::bad_alloc&) {
    // The positions as they came, where the slots were.
    std::iota(positions.begin(), positions.end(), uint32_t{0});
    throw;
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
  const size_t count = positions.size();
  // Made in a dozen steps on all cores, which share one set of threads.
  std::optional<PartPool::Use> use;
  if (count >= 4 * PIECE_RECORDS && machine_cores() > 1) use.emplace(machine_pool());
  ScratchArray<OrderEntry> entries(count);
  // The letters of a sample of the texts, most often all that the column
  // holds; where another turns up, eight letters a key.
  bool in_file_order = false;
  if (!order_entries(entries, records, positions, line, descending,
                     orders_as_number(line) ? TextKey() : TextKey(letters_sampled(records, positions, line)),
                     in_file_order)) {
    if (in_file_order) std::iota(positions.begin(), positions.end(), uint32_t{0});
    order_entries(entries, records, positions, line, descending, TextKey(), in_file_order);
  }
  // Positions 0 to count - 1 are put in order from the entries alone;
  // others through the entries' room.
  if (in_file_order) {
    for_each_piece(count, [&](size_t from, size_t to) {
      for (size_t i = from; i < to; ++i) positions[i] = entries[i].at & INDEX;
    });
    return;
  }
  for_each_piece(count, [&](size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) entries[i].key = positions[entries[i].at & INDEX];
  });
  for_each_piece(count, [&](size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) positions[i] = static_cast<uint32_t>(entries[i].key);
  });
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
