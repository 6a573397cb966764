/*
 * Changes the record list and keeps two facts about it in step: whether it may differ from its
 * file, and how many records at its end the program made itself, which a save leaves out while
 * they are blank. The free functions that add, count or remove records work on the one list in
 * record_store(), and those that add turn std::bad_alloc into MemoryFull.
 */
#include "records/record_list.h"

#include <algorithm>
#include <array>
#include <new>

#include "os/fatal_signal.h"
#include "os/parallel_parts.h"
#include "records/clear_confirmation.h"
#include "records/module_layout.h"
#include "records/record_history.h"
#include "records/record_order.h"
#include "records/records_workspace.h"

namespace tolvek {

namespace {

// Below this many records one thread moves them all.
constexpr size_t PARALLEL_MOVES = size_t{1} << 14;

}  // namespace

void RecordList::set_line(int32_t index, int line, std::string_view text) {
  if (line < 0 || line >= RecordText::MAX_LINES) return;
  try {
    // with_line gives a whole new record before the assignment, so when it throws, the old record
    // and differs_ are untouched.
    records_[index] = records_[index].with_line(line, text);
    differs_ = true;
  } catch (const std::bad_alloc&) {
    throw MemoryFull{};
  }
}

void RecordList::clear() {
  // The records go before the arena, since their text may lie in it.
  records_.clear();
  arena_.clear();
  made_at_end_ = 0;
  differs_ = false;
}

void RecordList::permute(ScratchArray<uint32_t>& order) {
  // Declared first, so that it is destroyed last and covers every move below, whichever way the
  // records are moved.
  const RecordsInMotion in_motion;
  void (*const record_moved)() = records_workspace().record_moved;
  const size_t count = order.size();
  ScratchArray<RecordText> moved;
  try {
    moved = ScratchArray<RecordText>(count);
  } catch (const std::bad_alloc&) {
    // Cycle by cycle; a position that is done is marked as its own source.
    for (uint32_t i = 0; i < count; ++i) {
      if (order[i] == i) continue;
      RecordText first = std::move(records_[i]);
      uint32_t to = i;
      // order[to] names the record that belongs at `to`. With {2, 0, 1}, record 0 is set aside, 2
      // goes to 0, 1 goes to 2, and reaching source 0 ends the cycle, so the record set aside goes
      // to 1.
      for (uint32_t from = order[to]; from != i; from = order[to]) {
        records_[to] = std::move(records_[from]);
        order[to] = to;
        if (record_moved) record_moved();
        to = from;
      }
      records_[to] = std::move(first);
      order[to] = to;
      if (record_moved) record_moved();
    }
  }
  if (moved.data() != nullptr) {
    // Every record moves out to its place and back, each core a slice of
    // them, which a walk of the cycles cannot share out.
    const size_t parts = count < PARALLEL_MOVES ? 1 : std::min<size_t>(machine_cores(), 8);
    const auto slice = [count, parts](size_t part) { return count * part / parts; };
    run_parts(parts, [&](size_t part) {
      for (size_t i = slice(part); i < slice(part + 1); ++i) {
        new (&moved[i]) RecordText(std::move(records_[order[i]]));
        if (record_moved) record_moved();
      }
    });
    // May start only once every record is out, since it writes to positions that another slice
    // reads from in the first pass. Placement new built the records in `moved`, hence the
    // destructor call.
    run_parts(parts, [&](size_t part) {
      for (size_t i = slice(part); i < slice(part + 1); ++i) {
        records_[i] = std::move(moved[i]);
        moved[i].~RecordText();
        if (record_moved) record_moved();
      }
    });
  }
  records_.truncate(count);
  made_at_end_ = 0;
  differs_ = true;
}

// With 10 records, the last 2 made by the program, inserting at 9 gives size 11 and leaves 11 - 1
// - 9 = 1 made record at the end; inserting at 3 leaves both.
void RecordList::insert(int32_t index, RecordText record) {
  records_.insert(static_cast<size_t>(index), std::move(record));
  // Made records before the new one are no longer at the end.
  made_at_end_ = std::min(made_at_end_, size() - 1 - index);
  differs_ = true;
}

void RecordList::erase(int32_t index) {
  if (index >= size() - made_at_end_) --made_at_end_;
  records_.erase(static_cast<size_t>(index));
  differs_ = true;
}

void RecordList::append_made(RecordText record) {
  records_.push_back(std::move(record));
  ++made_at_end_;
}

// Stops at the first filled record from the end: of 5 records with the last 3 made by the program,
// filling position 3 gives 4, so a blank one at position 2 is saved too.
int32_t RecordList::saved_count(int field_count) const {
  int32_t count = size();
  const int32_t first_made = size() - made_at_end_;
  while (count > first_made && records_[count - 1].blank(field_count)) --count;
  return count;
}

int record_field_count() {
  return std::clamp<int>(module_layout().field_count, 1, RecordText::MAX_LINES);
}

int32_t insert_record(const std::string* lines, int32_t) {
  const int count = record_field_count();
  std::array<std::string_view, RecordText::MAX_LINES> views;
  std::copy(lines, lines + count, views.begin());
  try {
    return insert_record(RecordText(views.data(), count));
  } catch (const std::bad_alloc&) {
    throw MemoryFull{};
  }
}

int32_t insert_record(RecordText record) {
  RecordList& list = record_store().records;
  const SortOrder order = sort_order(record_store().sort_mode);
  int32_t place = list.size();
  if (!order.append) {
    // The walk from the head that the order calls for; appending needs none.
    const std::string_view key = record.line(record_store().sort_field);
    // In numeric ascending order, 20 added to 10, 20, 20, 30 passes only the 10 and goes to
    // position 1.
    place = 0;
    while (place < list.size() &&
           goes_past(order, list.line_view(place, record_store().sort_field), key)) {
      ++place;
    }
  }
  try {
    list.insert(place, std::move(record));
  } catch (const std::bad_alloc&) {
    throw MemoryFull{};
  }
  return place;
}

void insert_blank_record() {
  const std::string_view blank_line = "\n";
  std::array<std::string_view, RecordText::MAX_LINES> lines;
  lines.fill(blank_line);
  try {
    record_store().records.append_made(RecordText(lines.data(), record_field_count()));
  } catch (const std::bad_alloc&) {
    throw MemoryFull{};
  }
}

bool no_records_to_save() { return record_store().records.saved_count(record_field_count()) == 0; }

// The sum is taken in 64 bits so that a large count cannot overflow; in 10 records, 5 on from 7
// stops at 9.
int32_t walk_records(int32_t index, int32_t count) {
  const int32_t tail = record_store().records.size() - 1;
  if (count <= 0 || index >= tail) return index;
  return static_cast<int32_t>(std::min<int64_t>(int64_t{index} + count, tail));
}

int32_t count_records() { return std::max(record_store().records.size(), int32_t{1}); }

int32_t last_chosen_record() {
  return count_records() - (record_store().records.tail_is_slot(record_field_count()) ? 1 : 0);
}

void unlink_record(int32_t index) {
  RecordList& list = record_store().records;
  if (index >= 0 && index < list.size()) list.erase(index);
}

bool clear_records() {
  RecordList& list = record_store().records;
  // With nothing to lose the user is not asked, and the history is kept.
  if (list.empty()) return true;
  if (!confirm_clear_records()) return false;
  list.clear();
  record_history().end();
  return true;
}

}  // namespace tolvek
