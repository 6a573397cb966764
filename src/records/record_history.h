// The changes made to the records, so that they can be undone and redone.
// Each entry holds only what its own change needs: the record as it was and
// as it became (absent where the change added or removed it), or for a sort
// the order that takes the records back. Bounded by a count and by bytes;
// the oldest go first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

#include "os/scratch_array.h"
#include "records/record_list.h"
#include "records/record_text.h"

namespace tolvek {

// A new kind goes last: the shell names them by this order.
enum class ChangeKind : uint8_t { edit, erase, copy, line_insert, line_delete, delete_record, new_record, sort };

// What an undo or redo did, and where: the record's position and line.
struct HistoryStep {
  enum class Outcome : uint8_t { done, nothing, refused };
  Outcome outcome = Outcome::nothing;
  ChangeKind kind = ChangeKind::edit;
  int32_t position = 0;
  int line = 0;
};

// An owned copy of a record's lines. Throws std::bad_alloc.
RecordText copy_of_record(const RecordText& record);

class RecordHistory {
 public:
  static constexpr size_t MAX_ENTRIES = 1000;
  static constexpr size_t MAX_BYTES = size_t{64} << 20;

  explicit RecordHistory(size_t max_entries = MAX_ENTRIES, size_t max_bytes = MAX_BYTES)
      : max_entries_(max_entries), max_bytes_(max_bytes) {}

  // The record at `position` changed from `before` to what the list holds
  // now; nothing is kept when it reads the same.
  void note_replaced(const RecordList& list, ChangeKind kind, int32_t position, int line,
                     const RecordText& before);
  // A record was added at `position`, as the list holds it now.
  void note_added(const RecordList& list, ChangeKind kind, int32_t position, int line);
  // The record `removed` was taken out at `position`.
  void note_removed(ChangeKind kind, int32_t position, int line, RecordText removed);
  // Before a sort's permute with `order`: keeps the order that takes the
  // records back. False, and the history ends, when that order is larger
  // than the history may hold.
  bool note_sort(const ScratchArray<uint32_t>& order);
  // Whether a sort of `count` records fits the bound.
  bool sort_fits(size_t count) const { return count * sizeof(uint32_t) <= max_bytes_; }

  // A refused step (the records no longer are as the change left them, or
  // there is no memory for it) ends the history and leaves the list alone.
  HistoryStep undo(RecordList& list);
  HistoryStep redo(RecordList& list);

  void end();
  size_t bytes() const { return bytes_; }

 private:
  struct Entry {
    ChangeKind kind;
    int32_t position;
    int line;
    std::optional<RecordText> before, after;
    ScratchArray<uint32_t> order;  // a sort's only
    size_t bytes;
  };

  void push(Entry entry);
  HistoryStep apply(RecordList& list, Entry& entry, bool backwards);

  std::deque<Entry> entries_;
  size_t done_ = 0;  // entries_[0, done_) are in effect, the rest undone
  size_t bytes_ = 0;
  size_t max_entries_;
  size_t max_bytes_;
};

RecordHistory& record_history();

}  // namespace tolvek
