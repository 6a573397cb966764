#include "records/record_parse.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "os/parallel_parts.h"
#include "records/line_read.h"

namespace tolvek {

namespace {

constexpr size_t RECORD_ROOM = RecordText::MAX_LINES * (RecordText::LINE_LENGTH_MAX + 1);
// From this size on the file is read and parsed in several steps split
// over the cores, which share one set of threads.
constexpr size_t POOL_MIN = size_t{4} << 20;

}  // namespace

ParsedFile parse_records(DosTextReader& file, TextArena& arena, int field_count, size_t width,
                         const RecordRun& add, ParseSplit split, RecordList* into, const WholeSplit& whole_split) {
  std::optional<PartPool> own_pool;
  std::optional<PartPool::Use> use;
  if (file.size_hint() >= POOL_MIN && split.parts > 1) {
    const size_t threads = split.threads > 0 ? split.threads : machine_cores();
    use.emplace(threads == machine_cores() ? machine_pool() : own_pool.emplace(threads - 1));
  }
  ParsedFile parsed;
  bool ran_out = false;
  int lines = 0;
  char* start = nullptr;
  char* out = nullptr;
  size_t consumed = 0;
  const auto left = [&] { return file.size_hint() > consumed ? file.size_hint() - consumed : 0; };
  if (into != nullptr) consumed = parse_whole_file(file, {field_count, width, false}, whole_split, *into);
  for (;;) {
    const std::string_view window = file.peek(DosTextReader::BUFFER_SIZE);
    const bool ended = file.data_ended();
    if (lines == 0) {
      const ReadRules rules{field_count, width, file.holds_nul()};
      const WindowParse whole = parse_window(window, rules, split, arena, left(), add, into);
      if (whole.taken > 0) {
        parsed.cut = parsed.cut || whole.cut;
        consumed += whole.taken;
        file.take(whole.taken, whole.pairs, false);
        continue;
      }
    }
    const char* p = window.data();
    const char* const end = p + window.size();
    size_t pairs = 0;
    // A read needs READ_MAX + 1 bytes ahead of it, or the end of the data.
    while (p < end && (ended || static_cast<size_t>(end - p) > READ_MAX)) {
      if (lines == 0) start = out = arena.room(RECORD_ROOM, left());
      const KeptRead read = keep_read(p, static_cast<size_t>(end - p), width, file.holds_nul());
      parsed.cut = parsed.cut || read.cut;
      out = store_read(out, p, read.kept);
      p += read.read.taken;
      pairs += read.read.pair;
      ran_out = read.read.ran_out;
      if (++lines == field_count || ran_out) {
        const auto size = static_cast<uint32_t>(out - start);
        arena.use(size);
        RecordText record = RecordText::in_place(start, size, std::exchange(lines, 0));
        add({&record, 1});
      }
    }
    const auto taken = static_cast<size_t>(p - window.data());
    consumed += taken;
    file.take(taken, pairs, ran_out);
    if (ended && p == end) break;
  }
  if (lines > 0) {
    // The file ended in a line end within the record: it keeps what it has.
    const auto size = static_cast<uint32_t>(out - start);
    arena.use(size);
    RecordText record = RecordText::in_place(start, size, lines);
    add({&record, 1});
  } else {
    parsed.blank_after = !ran_out;
  }
  // Only once the last record's text is in use: what lies past it goes.
  arena.release_unused();
  return parsed;
}

}  // namespace tolvek
