// The load of a large file whose every line is short, split over the cores
// in two passes over the file itself rather than a window of it at a time.
// The first reads each part and counts its lines and the bytes they keep;
// the sums place every part's records; the second reads each part again and
// builds its records straight into the arena and the list. A part is read
// into a small buffer of its thread's, so that no memory is made but the
// records' own, and is checked in the second pass to be as it was in the
// first, so that a file changed in between never makes a part write past
// its place: the load then goes the usual way.
#pragma once

#include <cstddef>
#include <functional>

#include "os/dos_text_file.h"
#include "records/record_list.h"
#include "records/split_parse.h"

namespace tolvek {

struct WholeSplit {
  size_t min_size;  // a smaller file is parsed the usual way
  size_t part;      // bytes of the file to a part
  size_t threads;   // at once
  std::function<void()> between_passes = {};  // for a test that changes the file there
};

// Parts of 64 KB on every core, for files from 8 MB on where the machine
// has four cores or more.
WholeSplit machine_whole_split();

// Parses the whole records at the start of `file`, of which nothing has
// been read yet, into the empty `list` and its arena, and tells the reader
// what it took. Returns the bytes taken: none when the file is smaller than
// split.min_size, holds a line longer than rules.width or a NUL or Ctrl-Z
// among them, or changed between the passes. Throws std::bad_alloc with the
// list left empty.
size_t parse_whole_file(DosTextReader& file, const ReadRules& rules, const WholeSplit& split, RecordList& list);

}  // namespace tolvek
