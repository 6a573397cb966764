#include "shell/record_undo.h"

#include <algorithm>
#include <iterator>
#include <new>
#include <optional>
#include <string>

#include "dialog/message_table.h"
#include "dialog/status_line.h"
#include "os/control_codes.h"
#include "records/record_list.h"
#include "shell/record_screen.h"
#include "shell/session.h"

namespace tolvek {

namespace {

// By ChangeKind, in its order.
constexpr const char* CHANGE_NAMES[] = {"Edit", "Erase", "Copy", "Line insert", "Line delete",
                                        "Delete", "New record", "Sort"};

static_assert(std::size(CHANGE_NAMES) == static_cast<size_t>(ChangeKind::sort) + 1);

const char* change_name(ChangeKind kind) { return CHANGE_NAMES[static_cast<size_t>(kind)]; }

// What the notice says after "Undone:" or "Redone:" (`taken` cells): the
// change and its record, whose number must not be cut off a long one.
std::string what_was_changed(const HistoryStep& step, size_t taken) {
  const std::string name = change_name(step.kind);
  if (step.kind == ChangeKind::sort) return name;
  const std::string number = std::to_string(step.position + 1);
  const std::string whole = name + " of record " + number;
  return taken + whole.size() <= MESSAGE_ROOM ? whole : name + " of " + number;
}

// A copy of the record shown for the history; without memory for it the
// history ends, since it could no longer undo in order.
std::optional<RecordText> copy_of_shown() {
  try {
    return copy_of_record(record_store().records.record(record_screen().current_node));
  } catch (const std::bad_alloc&) {
    record_history().end();
    return std::nullopt;
  }
}

bool shows_a_record() { return record_screen().current_node < record_store().records.size(); }

}  // namespace

bool showing_new_record() {
  return record_screen().current_node >= record_store().records.saved_count(record_field_count());
}

void note_line_left(int line, const std::string& arrived, bool new_record) {
  const RecordList& list = record_store().records;
  const int32_t at = record_screen().current_node;
  if (!shows_a_record() || list.line_view(at, line) == arrived) return;
  if (new_record) {
    record_history().note_added(list, ChangeKind::new_record, at, line);
    return;
  }
  try {
    record_history().note_replaced(list, ChangeKind::edit, at, line, list.record(at).with_line(line, arrived));
  } catch (const std::bad_alloc&) {
    record_history().end();
  }
}

void change_shown_record(ChangeKind kind, int line, const std::function<void()>& change) {
  const std::optional<RecordText> before = shows_a_record() ? copy_of_shown() : std::nullopt;
  change();
  if (before) record_history().note_replaced(record_store().records, kind, record_screen().current_node, line, *before);
}

void delete_shown_record() {
  if (!shows_a_record()) return;
  // A blank record the program made holds nothing to bring back, and one
  // put back would no longer be the program's: a save would write it.
  std::optional<RecordText> removed = showing_new_record() ? std::nullopt : copy_of_shown();
  unlink_record(record_screen().current_node);
  if (removed) {
    record_history().note_removed(ChangeKind::delete_record, record_screen().current_node, record_screen().line,
                                std::move(*removed));
  }
}

void step_history(bool redo) {
  RecordScreenState& s = record_screen();
  RecordList& records = record_store().records;
  const HistoryStep step = redo ? record_history().redo(records) : record_history().undo(records);
  switch (step.outcome) {
    case HistoryStep::Outcome::nothing:
      session().record_notice = redo ? MessageId::nothing_to_redo : MessageId::nothing_to_undo;
      break;
    case HistoryStep::Outcome::refused:
      session().record_notice = MessageId::cannot_be_undone;
      break;
    case HistoryStep::Outcome::done:
      session().record_notice = redo ? MessageId::redone : MessageId::undone;
      session().notice_detail = what_was_changed(step, message_text(session().record_notice).size() + 1);
      s.record = std::clamp(step.position + 1, 1, count_records());
      s.line = static_cast<int16_t>(step.line);
      break;
  }
  jump_to_record(s.record);
}

}  // namespace tolvek
