// The loader's reading rules applied straight to the reader's buffer: each
// record's lines are stored once, in the arena, as they are found.
#pragma once

#include <cstddef>
#include <functional>

#include "os/dos_text_file.h"
#include "records/record_text.h"
#include "records/split_parse.h"
#include "records/text_arena.h"
#include "records/whole_parse.h"

namespace tolvek {

struct ParsedFile {
  bool cut = false;          // a line was cut or text dropped
  bool blank_after = false;  // the file ended in a line end: a blank record follows
};

// Reads `file` to its end as records of field_count lines, each line read
// as fgets reads 299 characters, kept up to a NUL and cut to `width`, with
// a line feed; hands the records, pointing into `arena`, to `add` in file
// order. A last record the file ended early holds only the lines read.
// Large windows of the file are parsed split as `split` says. When `into`
// is given, an empty list whose arena is `arena`, the records of a large
// file (parsed whole as `whole_split` says, or in windows) are made in place
// at its end rather than handed to `add`. Throws std::bad_alloc when the
// arena cannot grow.
ParsedFile parse_records(DosTextReader& file, TextArena& arena, int field_count, size_t width,
                         const RecordRun& add, ParseSplit split = machine_split(), RecordList* into = nullptr,
                         const WholeSplit& whole_split = machine_whole_split());

}  // namespace tolvek
