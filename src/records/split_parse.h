// The load's parse split over the machine's cores: a window of the file is
// cut at line ends into parts, each part counts its reads, and then each
// builds the records that start in it, into its own stretch of one room of
// the arena. The records are the ones the parse in file order makes.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string_view>

#include "records/record_list.h"
#include "records/record_text.h"
#include "records/text_arena.h"

namespace tolvek {

// Takes records from the parse, in file order, a run of them at a time.
using RecordRun = std::function<void(std::span<RecordText>)>;

struct ParseSplit {
  size_t parts;     // at most this many
  size_t min_part;  // bytes; a window too small for two parts is not split
  size_t threads = 0;  // that many at once; 0 for as many as the parts
};

// Several parts for each of the machine's cores, none smaller than it pays
// for.
ParseSplit machine_split();

struct ReadRules {
  int field_count;
  size_t width;
  bool may_hold_nul;
};

struct WindowParse {
  size_t taken = 0;  // bytes, up to the end of the last record built
  size_t pairs = 0;  // CR LF line ends among them
  bool cut = false;  // a line was cut
};

// Parses the whole records at the start of `window` (which starts at a
// record; SLACK bytes may be read past it) whose every read has more than
// READ_MAX bytes after its start, and hands them to `add` in file order, all
// in one run.
// Takes nothing when the window is too small to split. `expected` is how
// much of the file is likely to follow. When `into` is given, the list the
// records go to the end of, they are made there in place instead, and an
// empty list gets room for as many as the file seems to hold. Throws
// std::bad_alloc before any record goes to `add` or `into`.
WindowParse parse_window(std::string_view window, const ReadRules& rules, ParseSplit split,
                         TextArena& arena, size_t expected, const RecordRun& add, RecordList* into = nullptr);

}  // namespace tolvek
