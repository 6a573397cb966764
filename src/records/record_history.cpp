/*
 * Keeps a bounded list of changes to a RecordList so that they can be undone and redone. The note
 * methods turn a change into an entry, and push adds it at done_, the boundary between entries to
 * undo and entries to redo. undo and redo pass the entry beside that boundary to apply, which
 * first checks that the list still holds what the entry expects. A refused step, or a change that
 * cannot be kept, empties the whole history, because each entry relies on the state its neighbours
 * leave.
 */
#include "records/record_history.h"

#include <array>
#include <new>
#include <utility>
#include <vector>

namespace tolvek {

namespace {

bool same_record(const RecordText& a, const RecordText& b) {
  return a.line_count() == b.line_count() && a.text(a.line_count()) == b.text(b.line_count());
}

size_t text_bytes(const std::optional<RecordText>& record) {
  return record ? record->text(record->line_count()).size() : 0;
}

}  // namespace

RecordText copy_of_record(const RecordText& record) {
  std::array<std::string_view, RecordText::MAX_LINES> lines;
  const int count = record.line_count();
  record.lines(std::span(lines.data(), static_cast<size_t>(count)));
  return RecordText(lines.data(), count);
}

// Called once the list holds the new record, which is read from it; `before` is the old one. An
// equal record adds no entry, so the entries to redo survive.
void RecordHistory::note_replaced(const RecordList& list, ChangeKind kind, int32_t position, int line,
                                  const RecordText& before) {
  const RecordText& now = list.record(position);
  if (same_record(before, now)) return;
  try {
    push({kind, position, line, copy_of_record(before), copy_of_record(now), {}, 0});
  } catch (const std::bad_alloc&) {
    end();  // a history with a change missing would undo the wrong text
  }
}

void RecordHistory::note_added(const RecordList& list, ChangeKind kind, int32_t position, int line) {
  try {
    push({kind, position, line, std::nullopt, copy_of_record(list.record(position)), {}, 0});
  } catch (const std::bad_alloc&) {
    end();
  }
}

void RecordHistory::note_removed(ChangeKind kind, int32_t position, int line, RecordText removed) {
  try {
    push({kind, position, line, std::move(removed), std::nullopt, {}, 0});
  } catch (const std::bad_alloc&) {
    end();
  }
}

// False, with the history emptied, when sort_fits refuses the size or memory runs out.
bool RecordHistory::note_sort(const ScratchArray<uint32_t>& order) {
  if (!sort_fits(order.size())) {
    end();
    return false;
  }
  try {
    ScratchArray<uint32_t> back(order.size());
    // The inverse order is what undo needs: for order {2, 0, 1} it is {1, 2, 0}, which sends each
    // record back to its old position.
    for (size_t i = 0; i < order.size(); ++i) back[order[i]] = static_cast<uint32_t>(i);
    push({ChangeKind::sort, 0, 0, std::nullopt, std::nullopt, std::move(back), 0});
  } catch (const std::bad_alloc&) {
    end();
    return false;
  }
  return true;
}

void RecordHistory::push(Entry entry) {
  // A new change discards what was undone: with five entries and done_ at 3, the last two go.
  while (entries_.size() > done_) {
    bytes_ -= entries_.back().bytes;
    entries_.pop_back();
  }
  entry.bytes = sizeof(Entry) + text_bytes(entry.before) + text_bytes(entry.after) +
                entry.order.size() * sizeof(uint32_t);
  if (entry.bytes > max_bytes_) {
    end();
    return;
  }
  bytes_ += entry.bytes;
  entries_.push_back(std::move(entry));
  ++done_;
  // The oldest entries go first, and done_ drops with them to keep marking the same boundary. The
  // new entry fits the byte limit by itself, so that limit never removes it.
  while (entries_.size() > max_entries_ || bytes_ > max_bytes_) {
    bytes_ -= entries_.front().bytes;
    entries_.pop_front();
    --done_;
  }
}

HistoryStep RecordHistory::undo(RecordList& list) {
  if (done_ == 0) return {};
  const HistoryStep step = apply(list, entries_[done_ - 1], true);
  if (step.outcome == HistoryStep::Outcome::refused) {
    end();
  } else {
    --done_;
  }
  return step;
}

HistoryStep RecordHistory::redo(RecordList& list) {
  if (done_ == entries_.size()) return {};
  const HistoryStep step = apply(list, entries_[done_], false);
  if (step.outcome == HistoryStep::Outcome::refused) {
    end();
  } else {
    ++done_;
  }
  return step;
}

// The step starts as refused and becomes done only at the end, so every early return reports a
// refusal.
HistoryStep RecordHistory::apply(RecordList& list, Entry& entry, bool backwards) {
  HistoryStep step{HistoryStep::Outcome::refused, entry.kind, entry.position, entry.line};
  const int32_t size = list.size();
  if (entry.kind == ChangeKind::sort) {
    // Past the sorted records only blank ones the program made can follow;
    // permute keeps the sorted ones, and the blank ones are made again.
    const auto sorted = static_cast<int32_t>(entry.order.size());
    if (sorted > size) return step;
    const int field_count = record_field_count();
    for (int32_t i = sorted; i < size; ++i) {
      if (!list.record(i).blank(field_count)) return step;
    }
    try {
      ScratchArray<uint32_t> back(entry.order.size());
      std::vector<RecordText> blanks;
      blanks.reserve(static_cast<size_t>(size - sorted));
      for (int32_t i = sorted; i < size; ++i) blanks.push_back(copy_of_record(list.record(i)));
      for (size_t i = 0; i < entry.order.size(); ++i) back[entry.order[i]] = static_cast<uint32_t>(i);
      list.reserve(size);  // so that putting the blank records back allocates nothing
      list.permute(entry.order);
      // The entry now holds the opposite order, ready for the next step the other way; its length,
      // and so its counted bytes, stay the same.
      entry.order = std::move(back);
      for (RecordText& blank : blanks) list.append_made(std::move(blank));
    } catch (const std::bad_alloc&) {
      return step;
    }
    step.outcome = HistoryStep::Outcome::done;
    return step;
  }
  // A missing side means no record: undoing an addition has `from` but no `to`, so the record is
  // erased.
  const std::optional<RecordText>& from = backwards ? entry.after : entry.before;
  const std::optional<RecordText>& to = backwards ? entry.before : entry.after;
  const int32_t at = entry.position;
  // Position `size` is valid only for an insertion; testing it first keeps record(at) within the
  // list.
  if (at < 0 || at > size || (from && (at == size || !same_record(list.record(at), *from)))) return step;
  try {
    if (!to) {
      list.erase(at);
    } else if (from) {
      list.replace(at, copy_of_record(*to));
    } else {
      list.insert(at, copy_of_record(*to));
    }
  } catch (const std::bad_alloc&) {
    return step;
  }
  step.outcome = HistoryStep::Outcome::done;
  return step;
}

void RecordHistory::end() {
  entries_.clear();
  done_ = 0;
  bytes_ = 0;
}

}  // namespace tolvek
