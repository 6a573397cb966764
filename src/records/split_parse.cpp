#include "records/split_parse.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>
#include <optional>
#include <vector>

#include "os/parallel_parts.h"
#include "records/line_read.h"
#include "records/short_lines.h"

namespace tolvek {

namespace {

constexpr size_t MIN_PART = size_t{256} << 10;
// More parts than threads, so that a thread the machine holds back holds
// up only the part it is on.
constexpr size_t PARTS_PER_CORE = 4;
// A first window of this many records is enough to judge the file by; the
// list's room is made a little larger than judged.
constexpr size_t RESERVE_MIN = 4096;
constexpr double RESERVE_MARGIN = 1.02;

struct PartBuilt {
  const char* end = nullptr;  // of its last record's text in the window
  char* stored_end = nullptr;
  size_t pairs = 0;
  bool cut = false;
};

// Reads from `p` to `end`, one by one.
PartCount count_reads(const char* p, const char* end, const char* data_end, const ReadRules& rules) {
  PartCount count;
  while (p < end) {
    const KeptRead read = keep_read(p, static_cast<size_t>(data_end - p), rules.width, rules.may_hold_nul);
    ++count.reads;
    count.stored += read.kept + 1;
    p += read.read.taken;
  }
  return count;
}

// Room in an empty list for as many records as the file seems to hold,
// judged from the first `records` of them, read from `span` bytes, with
// `rest` more bytes likely to follow: so that the list is not copied as it
// grows.
void reserve_for_file(RecordList& list, size_t records, size_t span, size_t rest) {
  const double expected = static_cast<double>(records) * (1.0 + static_cast<double>(rest) / static_cast<double>(span));
  try {
    list.reserve(static_cast<int32_t>(
        std::min<double>(expected * RESERVE_MARGIN + 1, std::numeric_limits<int32_t>::max())));
  } catch (const std::length_error&) {
  } catch (const std::bad_alloc&) {
    // Only a guide: the list grows as it must.
  }
}

}  // namespace

ParseSplit machine_split() {
  const size_t cores = machine_cores();
  return {PARTS_PER_CORE * cores, MIN_PART, cores};
}

// The split parse, in two passes over parts cut at line feeds. A record
// may begin in one part and end in the next, so no part can know where its
// records start until the parts before it are counted: the first pass
// counts each part's reads and the bytes they keep, all parts at once, and
// the sums place every part's records and bytes; the second builds each
// part's records straight into its own stretch of one arena room, in file
// order, so that nothing is copied or merged afterwards. Where every line
// is shorter than the width, both passes go by the line feeds found 64
// bytes at a time (short_lines.h).
WindowParse parse_window(std::string_view window, const ReadRules& rules, ParseSplit split,
                         TextArena& arena, size_t expected, const RecordRun& add, RecordList* into) {
  if (window.size() <= READ_MAX + 1) return {};
  const char* const base = window.data();
  const char* const data_end = base + window.size();
  // A read that starts before `safe` reads as it would with all the file
  // after it; the parts end after the last line feed before it.
  const char* const safe = data_end - READ_MAX;
  const void* last_lf = ::memrchr(base, '\n', static_cast<size_t>(safe - base));
  if (last_lf == nullptr) return {};
  const char* const end = static_cast<const char*>(last_lf) + 1;
  const auto span = static_cast<size_t>(end - base);
  const size_t most = std::min(split.parts, span / std::max<size_t>(split.min_part, 1));
  // A whole number of parts for each thread: with one part more, every
  // thread waits at the end of the step for the one that takes two.
  const size_t round = split.threads > 0 && most > split.threads ? split.threads : 1;
  const size_t parts = most / round * round;
  if (parts < 2) return {};

  std::vector<const char*> bounds(parts + 1, end);
  bounds[0] = base;
  for (size_t i = 1; i < parts; ++i) {
    const char* const from = std::max(base + span * i / parts, bounds[i - 1]);
    const void* lf = std::memchr(from, '\n', static_cast<size_t>(end - from));
    bounds[i] = lf ? static_cast<const char*>(lf) + 1 : end;
  }
  std::vector<PartCount> counts(parts);
  std::vector<char> short_lines(parts);
  const size_t threads = split.threads > 0 ? split.threads : parts;
  run_pieces(parts, threads, [&](size_t i) {
    const std::optional<PartCount> quick =
        rules.may_hold_nul ? std::nullopt
                           : count_short_lines(fastest_short_build(), bounds[i], bounds[i + 1], rules.width);
    counts[i] = quick ? *quick : count_reads(bounds[i], bounds[i + 1], data_end, rules);
    short_lines[i] = quick.has_value();
  });
  // A part's records may go on into the parts after it.
  const bool all_short = std::find(short_lines.begin(), short_lines.end(), 0) == short_lines.end();

  // Where each part's reads start among the window's, and its stored bytes.
  const auto fields = static_cast<size_t>(rules.field_count);
  std::vector<PartCount> before(parts + 1);
  for (size_t i = 0; i < parts; ++i) {
    before[i + 1] = {before[i].reads + counts[i].reads, before[i].stored + counts[i].stored};
  }
  const size_t records = before[parts].reads / fields;
  if (records == 0) return {};
  // A part's stretch begins SLACK bytes after the part before it ends, so
  // that the wide stores of one never reach another's.
  const size_t room_size = before[parts].stored + parts * TextArena::SLACK;
  char* const room = arena.room(room_size, expected);
  // The rest of the file is judged to keep as much of its bytes as this
  // window does.
  const double kept = static_cast<double>(before[parts].stored) / static_cast<double>(span);
  const size_t rest = expected > span ? expected - span : 0;
  arena.make_present(room_size, room_size + static_cast<size_t>(kept * static_cast<double>(rest)), threads);
  // Made where they go, or handed on at the end.
  std::vector<RecordText> handed;
  RecordRuns built;
  if (into != nullptr) {
    if (into->empty() && records >= RESERVE_MIN) reserve_for_file(*into, records, span, rest);
    built = RecordRuns(into->extend(static_cast<int32_t>(records)));
  } else {
    handed.resize(records);
    built = RecordRuns({std::span(handed)});
  }
  std::vector<PartBuilt> results(parts);
  // The records that start in part i, from `first` to before `last`.
  const auto first_of = [&](size_t i) { return std::min(records, (before[i].reads + fields - 1) / fields); };
  // Part i's records, read from its start by next_read.
  const auto build = [&](size_t i, auto&& next_read) {
    const size_t first = first_of(i);
    const size_t last = first_of(i + 1);
    if (first >= last) return;
    const char* p = bounds[i];
    size_t skipped = 0;  // stored bytes of the reads that end a record begun before
    for (size_t k = before[i].reads; k < first * fields; ++k) {
      const KeptRead read = next_read(p);
      skipped += read.kept + 1;
      p += read.read.taken;
    }
    // Gathered here, not in results[i], which shares a cache line with others.
    PartBuilt result;
    char* out = room + before[i].stored + skipped + i * TextArena::SLACK;
    for (size_t r = first; r < last; ++r) {
      char* const start = out;
      for (size_t k = 0; k < fields; ++k) {
        const KeptRead read = next_read(p);
        out = store_read(out, p, read.kept);
        p += read.read.taken;
        result.pairs += read.read.pair;
        result.cut = result.cut || read.cut;
      }
      built[r] = RecordText::in_place(start, static_cast<uint32_t>(out - start), rules.field_count);
    }
    result.end = p;
    result.stored_end = out;
    results[i] = result;
  };
  run_pieces(parts, threads, [&](size_t i) {
    if (all_short) {
      const size_t first = first_of(i);
      const size_t last = first_of(i + 1);
      if (first >= last) return;
      const ShortBuilt part = build_short_records(fastest_short_build(), bounds[i], first * fields - before[i].reads,
                                                  room + before[i].stored + i * TextArena::SLACK, built, first, last,
                                                  rules.field_count);
      results[i] = {part.end, part.stored_end, part.pairs, false};
    } else {
      build(i, [&](const char* p) {
        return keep_read(p, static_cast<size_t>(data_end - p), rules.width, rules.may_hold_nul);
      });
    }
  });

  WindowParse parsed;
  char* stored_end = room;
  for (const PartBuilt& result : results) {
    if (result.end == nullptr) continue;
    parsed.taken = static_cast<size_t>(result.end - base);
    parsed.pairs += result.pairs;
    parsed.cut = parsed.cut || result.cut;
    stored_end = result.stored_end;
  }
  arena.use(static_cast<size_t>(stored_end - room));
  if (into == nullptr) add(handed);
  return parsed;
}

}  // namespace tolvek
