#include "records/split_parse.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "os/parallel_parts.h"
#include "records/line_read.h"

namespace tolvek {

namespace {

constexpr size_t MIN_PART = size_t{256} << 10;
// More parts than threads, so that a thread the machine holds back holds
// up only the part it is on.
constexpr size_t PARTS_PER_CORE = 4;

// Bit i set where p[i] equals c, for the 64 bytes from p.
uint64_t bytes_equal(const char* p, char c) {
#if defined(__SSE2__)
  const __m128i wanted = _mm_set1_epi8(c);
  uint64_t bits = 0;
  for (int i = 0; i < 4; ++i) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
    bits |= uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, wanted)))} << (16 * i);
  }
  return bits;
#else
  uint64_t bits = 0;
  for (int i = 0; i < 64; ++i) bits |= uint64_t{p[i] == c} << i;
  return bits;
#endif
}

// The bits set, inline: without a population count instruction the
// library's call costs more than these steps.
size_t bit_count(uint64_t x) {
  x -= (x >> 1) & 0x5555555555555555u;
  x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
  x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
  return static_cast<size_t>((x * 0x0101010101010101u) >> 56);
}

struct PartCount {
  size_t reads = 0;
  size_t stored = 0;  // bytes the records keep of them, line feeds included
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

// The same 64 bytes at a time when every line from `begin` to `end` (which
// ends in a line feed) is short: each is then one read, kept whole but for
// the carriage return of a CR LF pair. Empty when one is longer than
// `width` or the data may hold a NUL.
std::optional<PartCount> count_short_lines(const char* begin, const char* end, const ReadRules& rules) {
  // Line feeds within one step are fewer than 64 bytes apart.
  if (rules.may_hold_nul || rules.width < 64) return std::nullopt;
  const auto size = static_cast<size_t>(end - begin);
  size_t line_feeds = 0, pairs = 0;
  ptrdiff_t last = -1;  // the line feed before begin, or where its read starts
  uint64_t cr_before = 0;
  for (size_t at = 0; at < size; at += 64) {
    uint64_t lf = bytes_equal(begin + at, '\n');
    const uint64_t cr = bytes_equal(begin + at, '\r');
    if (size - at < 64) lf &= (uint64_t{1} << (size - at)) - 1;
    const uint64_t pair_ends = lf & (cr << 1 | cr_before);
    cr_before = cr >> 63;
    if (lf == 0) continue;
    const auto first = static_cast<ptrdiff_t>(at) + std::countr_zero(lf);
    if (static_cast<size_t>(first - last - 1) > rules.width) return std::nullopt;
    last = static_cast<ptrdiff_t>(at) + 63 - std::countl_zero(lf);
    line_feeds += bit_count(lf);
    pairs += bit_count(pair_ends);
  }
  return PartCount{line_feeds, size - pairs};
}

struct PartBuilt {
  const char* end = nullptr;  // of its last record's text in the window
  char* stored_end = nullptr;
  size_t pairs = 0;
  bool cut = false;
};

// A part's records where count_short_lines has found every line short:
// after `skip` lines that end a record begun before, each line up to the
// next line feed, kept whole but for the CR of a pair. The line feeds come
// from masks held in locals: a reader's state that the stored bytes might
// alias, as far as the compiler knows, was loaded again after each store.
// It reads up to 63 bytes past the last line feed it takes.
PartBuilt build_short_records(const char* p, size_t skip, char* out, std::span<RecordText> records,
                              int field_count) {
  const char* step = p;
  uint64_t flags = bytes_equal(step, '\n');
  // The line at p, its kept length in `kept`, whether it ended in a pair
  // in `pair`; p moves past it.
  const auto next_line = [&](size_t& kept, bool& pair) {
    while (flags == 0) {
      step += 64;
      flags = bytes_equal(step, '\n');
    }
    const char* const line_feed = step + std::countr_zero(flags);
    flags &= flags - 1;
    const auto length = static_cast<size_t>(line_feed - p);
    pair = length > 0 && p[length - 1] == '\r';
    kept = length - pair;
    const char* const line = p;
    p = line_feed + 1;
    return line;
  };
  size_t kept = 0;
  bool pair = false;
  for (size_t k = 0; k < skip; ++k) {
    next_line(kept, pair);
    out += kept + 1;
  }
  PartBuilt built;  // its pairs are those of its own records' lines
  for (RecordText& record : records) {
    char* const start = out;
    for (int k = 0; k < field_count; ++k) {
      const char* const line = next_line(kept, pair);
      out = store_read(out, line, kept);
      built.pairs += pair;
    }
    record = RecordText::in_place(start, static_cast<uint32_t>(out - start), field_count);
  }
  built.end = p;
  built.stored_end = out;
  return built;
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
// is shorter than the width, both passes find the line feeds eight bytes at
// a time, with no look at the bytes between them.
WindowParse parse_window(std::string_view window, const ReadRules& rules, ParseSplit split,
                         TextArena& arena, size_t expected, const RecordRun& add) {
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
    const std::optional<PartCount> quick = count_short_lines(bounds[i], bounds[i + 1], rules);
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
  std::vector<RecordText> built(records);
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
      results[i] = build_short_records(bounds[i], first * fields - before[i].reads,
                                       room + before[i].stored + i * TextArena::SLACK,
                                       std::span(built).subspan(first, last - first), rules.field_count);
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
  add(built);
  return parsed;
}

}  // namespace tolvek
