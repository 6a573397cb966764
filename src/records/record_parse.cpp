#include "records/record_parse.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace tolvek {

namespace {

// One read takes at most this many characters; a longer line goes on into
// the next read, and so into the next field.
constexpr size_t READ_MAX = 299;
constexpr size_t RECORD_ROOM = RecordText::MAX_LINES * (RecordText::LINE_LENGTH_MAX + 1);

// Sixteen bytes at a time: both sides have room for the overrun.
void copy_wide(char* out, const char* in, size_t n) {
  for (size_t i = 0; i < n; i += 16) std::memcpy(out + i, in + i, 16);
}

// One read from `p`, with `available` bytes left: the characters it keeps
// before its line end, how many bytes it takes, whether its line end was a
// CR LF pair, and whether it ran out of characters.
struct Read {
  size_t length;
  size_t taken;
  bool pair;
  bool ran_out;
};

Read read_at(const char* p, size_t available) {
  // One raw byte more than READ_MAX: a CR LF pair there still ends within it.
  if (const char* lf = find_line_feed(p, std::min(available, READ_MAX + 1))) {
    const auto at = static_cast<size_t>(lf - p);
    if (at > 0 && p[at - 1] == '\r') return {at - 1, at + 1, true, false};
    if (at < READ_MAX) return {at, at + 1, false, false};
  }
  const size_t length = std::min(available, READ_MAX);
  return {length, length, false, length < READ_MAX};
}

}  // namespace

ParsedFile parse_records(DosTextReader& file, TextArena& arena, int field_count, size_t width,
                         const std::function<void(RecordText)>& add) {
  ParsedFile parsed;
  bool ran_out = false;
  int lines = 0;
  char* start = nullptr;
  char* out = nullptr;
  size_t consumed = 0;
  for (;;) {
    const std::string_view window = file.peek(DosTextReader::BUFFER_SIZE);
    const bool ended = file.data_ended();
    const char* p = window.data();
    const char* const end = p + window.size();
    size_t pairs = 0;
    // A read needs READ_MAX + 1 bytes ahead of it, or the end of the data.
    while (p < end && (ended || static_cast<size_t>(end - p) > READ_MAX)) {
      if (lines == 0) {
        const size_t left = file.size_hint() > consumed ? file.size_hint() - consumed : 0;
        start = out = arena.room(RECORD_ROOM, left);
      }
      const Read read = read_at(p, static_cast<size_t>(end - p));
      size_t kept = std::min(read.length, width);
      if (file.holds_nul()) {
        if (const void* nul = std::memchr(p, 0, read.length)) {
          kept = std::min(kept, static_cast<size_t>(static_cast<const char*>(nul) - p));
          parsed.cut = true;
        }
      }
      parsed.cut = parsed.cut || kept < read.length;
      copy_wide(out, p, kept);
      out[kept] = '\n';
      out += kept + 1;
      p += read.taken;
      pairs += read.pair;
      ran_out = read.ran_out;
      if (++lines == field_count || ran_out) {
        const auto size = static_cast<uint32_t>(out - start);
        arena.use(size);
        add(RecordText::in_place(start, size, std::exchange(lines, 0)));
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
    add(RecordText::in_place(start, size, lines));
  } else {
    parsed.blank_after = !ran_out;
  }
  return parsed;
}

}  // namespace tolvek
