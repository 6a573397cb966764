// The split parse where every line is short: each line is then one read,
// kept whole but for the carriage return of a CR LF pair, so that the line
// feeds alone say where the reads and the records are.
#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "records/record_runs.h"
#include "records/record_text.h"

namespace tolvek {

// How the lines are counted and the records built: with the bytes in
// words and a line at a time, or a 64-byte block at a time in one
// register, the block's bytes gathered without the pairs' carriage returns
// in one step, where the processor can.
enum class ShortBuild { by_line, by_block };

// Whether this processor has what `how` needs, and the fastest it has.
bool short_build_runs(ShortBuild how);
ShortBuild fastest_short_build();

struct PartCount {
  size_t reads = 0;
  size_t stored = 0;  // bytes the records keep of them, line feeds included
  bool operator==(const PartCount&) const = default;
};

// The reads from `begin` to `end` (which ends in a line feed) and what
// they keep, 64 bytes at a time. Empty when a line is longer than `width`,
// or `width` is under 64, or a NUL or Ctrl-Z is among them (which a read
// does not keep as it is). Reads up to 63 bytes past `end`.
std::optional<PartCount> count_short_lines(ShortBuild how, const char* begin, const char* end, size_t width);

struct ShortBuilt {
  const char* end = nullptr;  // of the last record's text
  char* stored_end = nullptr;
  size_t pairs = 0;  // CR LF line ends in the records' lines
};

// Builds `records` from the short lines at `p`, after `skip` lines that
// end a record begun before, into `out`, the skipped lines' bytes left
// where they would be stored. Reads up to 65 bytes past the last line feed
// it takes and stores up to TextArena::SLACK bytes past its stored_end.
ShortBuilt build_short_records(ShortBuild how, const char* p, size_t skip, char* out,
                               std::span<RecordText> records, int field_count);
// The same for records first to last - 1 of `runs`, one run after another.
ShortBuilt build_short_records(ShortBuild how, const char* p, size_t skip, char* out, const RecordRuns& runs,
                               size_t first, size_t last, int field_count);

}  // namespace tolvek
