#include "records/whole_parse.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "os/parallel_parts.h"
#include "os/scratch_array.h"
#include "records/record_runs.h"
#include "records/short_lines.h"

namespace tolvek {

namespace {

constexpr size_t MIN_SIZE = size_t{8} << 20;
// On fewer cores, reading the file twice costs more than the windows'
// steps that it saves.
constexpr size_t MIN_CORES = 4;
constexpr size_t PART = size_t{64} << 10;
// Read past a part's end: its last line's end, the lines of a record that
// goes on into the next part, and the wide loads past them.
constexpr size_t PART_AFTER = 4096;
// The end of the file is left to the usual parse: a read there depends on
// where the file ends.
constexpr size_t TAIL = 8192;
// The wide loads of the count and the build past the bytes read.
constexpr size_t LOAD_SLACK = 128;
constexpr size_t LINES_MAX = RecordText::MAX_LINES;

// Where the first lines of a stretch end (the byte after each line feed,
// from the stretch's start), and which of them end with CR LF.
struct LineEnds {
  size_t count = 0;
  std::array<uint32_t, LINES_MAX> end{};
  uint32_t pairs = 0;  // bit k: line k
  bool operator==(const LineEnds&) const = default;

  // The bytes the first `lines` of them keep.
  size_t stored(size_t lines) const {
    if (lines == 0) return 0;
    return end[lines - 1] - static_cast<size_t>(std::popcount(pairs & ((uint32_t{1} << lines) - 1)));
  }
};

// The ends of the `wanted` lines from p within [p, limit), none of them
// longer than `width` raw, nor holding a NUL or Ctrl-Z; empty when there
// are not so many such lines.
std::optional<LineEnds> first_line_ends(const char* p, const char* limit, size_t wanted, size_t width) {
  LineEnds ends;
  const char* at = p;
  for (; ends.count < wanted; ++ends.count) {
    const auto reach = std::min<size_t>(width + 1, static_cast<size_t>(limit - at));
    const auto* line_feed = static_cast<const char*>(std::memchr(at, '\n', reach));
    if (line_feed == nullptr) return std::nullopt;
    const auto length = static_cast<size_t>(line_feed - at);
    if (std::memchr(at, 0, length) != nullptr || std::memchr(at, DOS_END_OF_FILE, length) != nullptr) {
      return std::nullopt;
    }
    if (length > 0 && at[length - 1] == '\r') ends.pairs |= uint32_t{1} << ends.count;
    at = line_feed + 1;
    ends.end[ends.count] = static_cast<uint32_t>(at - p);
  }
  return ends;
}

// A part's lines: from after the line feed at or after its first byte (the
// file's start for the first part) to after the one at or after the next
// part's first byte.
struct PartShape {
  size_t begin = 0;
  size_t end = 0;
  PartCount count;
  LineEnds first;  // of its first lines
  bool operator==(const PartShape&) const = default;
};

// Part [from, to) of the file from its bytes read at `from`, `got` of them;
// empty unless its lines are all short and plain.
std::optional<PartShape> shape_of(const char* data, size_t got, size_t from, size_t to, size_t width) {
  const char* const limit = data + got;
  const auto line_start = [&](size_t at) -> const char* {
    if (at == 0) return data;
    const char* const p = data + (at - from);
    if (p >= limit) return nullptr;
    const void* line_feed = std::memchr(p, '\n', std::min<size_t>(width + 1, static_cast<size_t>(limit - p)));
    return line_feed != nullptr ? static_cast<const char*>(line_feed) + 1 : nullptr;
  };
  const char* const begin = line_start(from);
  const char* const end = line_start(to);
  if (begin == nullptr || end == nullptr || end < begin) return std::nullopt;
  const std::optional<PartCount> count = count_short_lines(fastest_short_build(), begin, end, width);
  if (!count) return std::nullopt;
  const std::optional<LineEnds> first = first_line_ends(begin, end, std::min(count->reads, LINES_MAX), width);
  if (!first) return std::nullopt;
  return PartShape{from + static_cast<size_t>(begin - data), from + static_cast<size_t>(end - data), *count, *first};
}

struct PartBuilt {
  size_t end = 0;  // in the file, after its last record
  char* stored_end = nullptr;
  size_t pairs = 0;
  size_t carriage_returns = 0;
};

}  // namespace

WholeSplit machine_whole_split() {
  const size_t cores = machine_cores();
  return {cores >= MIN_CORES ? MIN_SIZE : SIZE_MAX, PART, cores};
}

size_t parse_whole_file(DosTextReader& file, const ReadRules& rules, const WholeSplit& split, RecordList& list) {
  const size_t size = file.size_hint();
  if (size < std::max(split.min_size, TAIL + 1) || split.part == 0 || rules.may_hold_nul || rules.width < 64 ||
      !list.empty()) {
    return 0;
  }
  const size_t parts = (size - TAIL + split.part - 1) / split.part;
  const auto offset = [&](size_t i) { return std::min(i * split.part, size - TAIL); };
  const size_t threads = std::max<size_t>(1, std::min(split.threads, parts));
  const size_t stride = split.part + PART_AFTER + LOAD_SLACK;
  ScratchArray<char> buffers(threads * stride);

  std::atomic<bool> failed{false};
  // Each thread takes parts in turn into a buffer of its own.
  const auto each_part = [&](auto&& work) {
    std::atomic<size_t> next{0};
    run_pieces(threads, threads, [&](size_t thread) {
      char* const buffer = buffers.data() + thread * stride;
      for (size_t i = next++; i < parts && !failed; i = next++) {
        const size_t from = offset(i);
        const size_t wanted = offset(i + 1) - from + PART_AFTER;
        const size_t got = file.read_at(buffer, wanted, from).got;
        if (got < wanted || !work(i, buffer, got)) failed = true;
      }
    });
  };

  std::vector<std::optional<PartShape>> shapes(parts);
  each_part([&](size_t i, const char* data, size_t got) {
    shapes[i] = shape_of(data, got, offset(i), offset(i + 1), rules.width);
    return shapes[i].has_value();
  });
  if (failed) return 0;
  for (size_t i = 0; i + 1 < parts; ++i) {
    if (shapes[i]->end != shapes[i + 1]->begin) return 0;
  }

  // Where each part's lines start among the file's, and their stored bytes.
  const auto fields = static_cast<size_t>(rules.field_count);
  std::vector<PartCount> before(parts + 1);
  for (size_t i = 0; i < parts; ++i) {
    before[i + 1] = {before[i].reads + shapes[i]->count.reads, before[i].stored + shapes[i]->count.stored};
  }
  const size_t records = before[parts].reads / fields;
  if (records == 0) return 0;
  if (split.between_passes) split.between_passes();
  // The first record that starts in part i, the first line of it that
  // ends a record begun before (those it skips), and the lines of the next
  // part that its last record takes.
  const auto first_of = [&](size_t i) { return std::min(records, (before[i].reads + fields - 1) / fields); };
  const auto skipped = [&](size_t i) { return first_of(i) * fields - before[i].reads; };
  const auto taken_after = [&](size_t i) {
    const size_t through = first_of(i + 1) * fields;
    return through > before[i + 1].reads ? through - before[i + 1].reads : 0;
  };
  for (size_t i = 0; i + 1 < parts; ++i) {
    if (first_of(i) < first_of(i + 1) && taken_after(i) > shapes[i + 1]->count.reads) return 0;
  }
  // Where the records' text ends: after all of them, then SLACK bytes for
  // each part.
  size_t stored = 0;
  for (size_t i = 0; i < parts; ++i) {
    if (first_of(i) < first_of(i + 1)) {
      stored = before[i + 1].stored + shapes[i + 1 < parts ? i + 1 : i]->first.stored(taken_after(i));
    }
  }

  TextArena& arena = list.arena();
  const size_t room_size = stored + (parts + 1) * TextArena::SLACK;
  // Its pages are made present by the parts' first stores, each part on
  // its own thread, a huge page at a time where the system gives them.
  char* const room = arena.room(room_size, room_size + TAIL * 2);
  const RecordRuns runs(list.extend(static_cast<int32_t>(records)));

  std::vector<PartBuilt> built(parts);
  each_part([&](size_t i, const char* data, size_t got) {
    const size_t first = first_of(i);
    const size_t last = first_of(i + 1);
    if (first >= last) return true;
    const std::optional<PartShape> shape = shape_of(data, got, offset(i), offset(i + 1), rules.width);
    if (shape != shapes[i]) return false;
    // The lines of the next part that the last record takes, as they were
    // there.
    const size_t after = taken_after(i);
    if (after > 0) {
      const char* const next = data + (shape->end - offset(i));
      const std::optional<LineEnds> ends = first_line_ends(next, data + got, after, rules.width);
      const LineEnds& expected = shapes[i + 1]->first;
      if (!ends || !std::equal(ends->end.begin(), ends->end.begin() + after, expected.end.begin()) ||
          ((ends->pairs ^ expected.pairs) & ((uint32_t{1} << after) - 1)) != 0) {
        return false;
      }
    }
    const char* const begin = data + (shape->begin - offset(i));
    const size_t skip = skipped(i);
    const char* const start = begin + (skip > 0 ? shape->first.end[skip - 1] : 0);
    const ShortBuilt part = build_short_records(fastest_short_build(), begin, skip,
                                                room + i * TextArena::SLACK + before[i].stored, runs, first, last,
                                                rules.field_count);
    built[i] = {offset(i) + static_cast<size_t>(part.end - data), part.stored_end, part.pairs,
                count_carriage_returns(start, static_cast<size_t>(part.end - start))};
    return true;
  });
  if (failed) {
    list.clear();
    return 0;
  }
  size_t taken = 0, carriage_returns = 0, pairs = 0;
  char* stored_end = room;
  for (const PartBuilt& part : built) {
    if (part.stored_end == nullptr) continue;
    taken = part.end;
    carriage_returns += part.carriage_returns;
    pairs += part.pairs;
    stored_end = part.stored_end;
  }
  arena.use(static_cast<size_t>(stored_end - room));
  file.skip_taken(taken, carriage_returns, pairs);
  return taken;
}

}  // namespace tolvek
