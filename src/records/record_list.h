// The records in memory, in list order. Records are addressed by their
// position (0 for the head); record numbers as the user sees them are
// positions counted from 1.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "os/file_identity.h"
#include "os/scratch_array.h"
#include "records/record_blocks.h"
#include "records/record_text.h"
#include "records/text_arena.h"

namespace tolvek {

class RecordList {
 public:
  bool empty() const { return records_.empty(); }
  int32_t size() const { return static_cast<int32_t>(records_.size()); }

  // Line `line` of the record at `index`, as stored (normally ending with a
  // line feed; a blank line is a lone line feed). A line that the record
  // does not hold (its file ended early) reads as blank.
  std::string line(int32_t index, int line) const { return std::string(line_view(index, line)); }
  // The same without a copy; valid until that record changes.
  std::string_view line_view(int32_t index, int line) const {
    const RecordText& record = records_[index];
    return line < record.line_count() ? record.line(line) : std::string_view("\n");
  }
  // Lines 0 to out.size() - 1 of the record as line_view gives them, read
  // in one walk.
  void lines_view(int32_t index, std::span<std::string_view> out) const {
    const RecordText& record = records_[index];
    record.lines(out);
    for (size_t k = record.line_count(); k < out.size(); ++k) out[k] = "\n";
  }
  // Stores at most 81 characters, up to the first NUL. Throws MemoryFull
  // when there is no room, and the record stays as it was.
  void set_line(int32_t index, int line, std::string_view text);

  void clear();

  // Adds a record that the program made itself (the blank record after a
  // loaded file, a blank record for paging past the end) at the end. Throws
  // std::bad_alloc and leaves the list as it was when out of memory.
  void append_made(RecordText record);
  // How many records from the head a save writes: all but those at the end
  // that the program made itself and that are still entirely blank.
  int32_t saved_count(int field_count) const;
  // Whether the last record is entirely blank: the slot for a new record.
  bool tail_is_slot(int field_count) const { return !empty() && records_.back().blank(field_count); }

  const RecordText& record(int32_t index) const { return records_[index]; }
  // The records from `index` on that lie one after another in memory (at
  // least the one at `index`), for walks over many of them.
  std::span<const RecordText> run_from(int32_t index) const { return records_.run_from(index); }
  // Throw std::bad_alloc and leave the list as it was when out of memory.
  void insert(int32_t index, RecordText record);
  // The records at the end, in their order; the same as inserting each at
  // the end in turn.
  void append(std::span<RecordText> records) {
    if (records.empty()) return;
    records_.append(records);
    made_at_end_ = 0;
    differs_ = true;
  }
  // Empty records at the end, to be filled in place where the runs say;
  // the same as appending them. Throws std::bad_alloc and leaves the list
  // as it was.
  std::vector<std::span<RecordText>> extend(int32_t count) {
    auto runs = records_.extend(static_cast<size_t>(count));
    made_at_end_ = 0;
    differs_ = true;
    return runs;
  }
  // Room for `count` records in all, so that adding them at the end
  // allocates nothing. Throws std::bad_alloc.
  void reserve(int32_t count) { records_.reserve(static_cast<size_t>(count)); }
  void replace(int32_t index, RecordText record) {
    records_[index] = std::move(record);
    differs_ = true;
  }
  void erase(int32_t index);
  // Where loads keep the text of their records until the list is cleared.
  TextArena& arena() { return arena_; }
  // Keeps the first order.size() records only, the record at order[i]
  // going to position i; order must hold each of those positions once, and
  // is used up. Never fails: without memory for the moves on several cores
  // it moves the records one cycle at a time. Signals that end the program
  // wait until every record is in its place (os/fatal_signal.h).
  void permute(ScratchArray<uint32_t>& order);

  // Whether the records may differ from their file: set by every change
  // since the last load or save of it (and by a sort), clear for an empty
  // list. Records that the program makes itself change nothing.
  bool differs_from_file() const { return differs_; }
  void mark_as_file() { differs_ = false; }
  void mark_changed() { differs_ = true; }

 private:
  TextArena arena_;  // before the records, which may point into it
  RecordBlocks records_;
  // The records at the end that the program made itself; a record inserted
  // after them ends their run.
  int32_t made_at_end_ = 0;
  bool differs_ = false;
};

// The collection's file (made absolute) as it was on disk when it was loaded
// or last saved, so that a save can tell whether someone else changed it.
struct CollectionOnDisk {
  std::string path;
  FileIdentity identity;
};

// The records of this run with their ordering settings, the loaded file
// when its load had to cut or drop some of it (made absolute; the first save
// that would replace it asks first), else empty, and the collection's file.
struct RecordStore {
  RecordList records;
  int16_t sort_field = 0;
  int16_t sort_mode = 0;
  std::string cut_collection;
  CollectionOnDisk on_disk;
};

RecordStore& record_store();

// Sort orders of new records (record_store.sort_mode).
inline constexpr int16_t SORT_NUMERIC_ASCENDING = 0;
inline constexpr int16_t SORT_NUMERIC_DESCENDING = 1;
inline constexpr int16_t SORT_ALPHA_ASCENDING = 2;
inline constexpr int16_t SORT_ALPHA_DESCENDING = 3;
inline constexpr int16_t SORT_APPEND = 100;

// module_layout.field_count, kept within the lines a record can hold.
int record_field_count();

// Thrown when the records no longer fit in memory ("Memory full"), from
// however deep in an edit or a load; the records stay as they were before
// the step that failed.
struct MemoryFull {};

// Adds a record holding lines[0] to lines[field_count - 1] in the place that
// sort_mode calls for. Throws MemoryFull before any link changes. The
// record number is informational only and not kept: numbers are positions.
// Returns the position it went to.
int32_t insert_record(const std::string* lines, int32_t record_number);
// The same for a record already built.
int32_t insert_record(RecordText record);
// Adds a blank record that the program makes itself (paging past the end, an
// empty list on the record screen) at the end. Throws MemoryFull.
void insert_blank_record();
// Whether a save would write nothing: the list holds no record, or only
// blank ones that the program made itself.
bool no_records_to_save();
// The position `count` places after `index`, stopping at the tail.
int32_t walk_records(int32_t index, int32_t count);
// The number of records; an empty list counts as 1.
int32_t count_records();
// The number of the last record that Goto and Last may choose: the last one
// unless it is blank, the slot for a new record.
int32_t last_chosen_record();
void unlink_record(int32_t index);
// Asks for confirmation and empties the list; false, the list kept, when
// the user declines.
[[nodiscard]] bool clear_records();

}  // namespace tolvek
