#include "records/record_search.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>

#include "os/parallel_parts.h"
#include "records/record_list.h"

namespace tolvek {

namespace {

// The texts searched at once: large enough that the search runs at the
// speed of memory, small enough that a hit is soon traced to its record.
constexpr size_t RUN_MAX = size_t{1} << 20;
// Below this many records one thread searches them all; each further part
// takes at least as many.
constexpr int32_t PART_RECORDS = 1 << 16;
constexpr size_t PARTS_MAX = 8;

// Records from `first` on whose texts lie one after another in memory (a
// load in file order), up to about RUN_MAX bytes, and the record after them.
struct Run {
  const char* start = nullptr;
  size_t size = 0;
  int32_t after = 0;
};

Run run_at(const RecordList& list, int32_t first, int32_t end, int field_count) {
  Run run{nullptr, 0, first};
  while (run.after < end && run.size < RUN_MAX) {
    const auto records = list.run_from(run.after);
    const size_t take = std::min(records.size(), static_cast<size_t>(end - run.after));
    for (size_t k = 0; k < take; ++k) {
      const std::string_view text = records[k].text(field_count);
      if (run.start == nullptr) {
        run.start = text.data();
      } else if (text.data() != run.start + run.size || run.size >= RUN_MAX) {
        return run;
      }
      run.size += text.size();
      ++run.after;
    }
  }
  return run;
}

// The record of the run from `first` that holds byte `at` of it.
int32_t record_holding(const RecordList& list, int32_t first, size_t at, int field_count) {
  size_t start = 0;
  for (int32_t r = first;;) {
    for (const RecordText& record : list.run_from(r)) {
      start += record.text(field_count).size();
      if (start > at) return r;
      ++r;
    }
  }
}

// The first line holding a non-empty pattern in records [first, end), or a
// record of -1. Gives up, with -1, once `give_up` says so.
template <class GiveUp>
FoundLine first_found(std::string_view pattern, int32_t first, int32_t end, int field_count, const GiveUp& give_up) {
  const RecordList& list = record_store().records;
  for (int32_t r = first; r < end && !give_up();) {
    const Run run = run_at(list, r, end, field_count);
    const void* hit = ::memmem(run.start, run.size, pattern.data(), pattern.size());
    if (hit == nullptr) {
      r = run.after;
      continue;
    }
    // The record the hit starts in checks it: a hit across two lines does not count.
    r = record_holding(list, r, static_cast<size_t>(static_cast<const char*>(hit) - run.start), field_count);
    const int line = list.record(r).find(pattern, field_count);
    if (line >= 0) return FoundLine{r, line};
    ++r;
  }
  return FoundLine{-1, 0};
}

}  // namespace

std::optional<FoundLine> find_in_records(std::string_view pattern, int32_t first) {
  const RecordList& list = record_store().records;
  const int field_count = record_field_count();
  const int32_t end = list.size() - (list.tail_is_slot(field_count) ? 1 : 0);
  first = std::max(first, int32_t{0});
  if (pattern.empty()) {
    for (int32_t r = first; r < end; ++r) {
      const int line = list.record(r).find(pattern, field_count);
      if (line >= 0) return FoundLine{r, line};
    }
    return std::nullopt;
  }
  // Each part searches a slice of the records; the first hit is that of the
  // first part with one, and a part stops once a part before it has one.
  const int32_t count = std::max(end - first, int32_t{0});
  const size_t parts = std::clamp<size_t>(static_cast<size_t>(count / PART_RECORDS), 1,
                                          std::min(machine_cores(), PARTS_MAX));
  const auto slice = [&](size_t part) { return first + static_cast<int32_t>(int64_t{count} * part / parts); };
  std::array<FoundLine, PARTS_MAX> found{};
  std::atomic<size_t> first_with_hit{parts};
  run_parts(parts, [&](size_t part) {
    found[part] = first_found(pattern, slice(part), slice(part + 1), field_count,
                              [&] { return first_with_hit.load(std::memory_order_relaxed) < part; });
    if (found[part].record < 0) return;
    for (size_t seen = first_with_hit.load(); part < seen && !first_with_hit.compare_exchange_weak(seen, part);) {
    }
  });
  const size_t winner = first_with_hit.load();
  if (winner == parts) return std::nullopt;
  return found[winner];
}

}  // namespace tolvek
