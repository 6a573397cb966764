#include "shell/record_screen.h"

#include "dialog/line_editor.h"
#include "dialog/program_policy.h"
#include "os/control_codes.h"
#include "programs/alt_keys.h"
#include "records/module_layout.h"
#include "records/record_list.h"
#include "screen/pc_keys.h"
#include "shell/list_screen.h"
#include "shell/program_outcomes.h"
#include "shell/record_editor.h"
#include "shell/session.h"

namespace tolvek {

void reset_record_screen_state() {
  record_screen() = RecordScreenState{};
  // Room for the longest line from the start, so that typing never moves a
  // buffer that a rescue at a signal may be reading.
  for (std::string& buffer : record_screen().field_buffers) buffer.reserve(RecordText::LINE_LENGTH_MAX + 1);
}

void set_position(int32_t record, int16_t line) {
  session().current_record = record;
  session().current_line = line;
}

namespace {

// The working record into the field buffers; an empty list first gets a
// blank record 1.
void load_current_record() {
  RecordScreenState& s = record_screen();
  const int field_count = module_layout().field_count;
  for (int i = 0; i < field_count; ++i) make_blank(s.field_buffers[i]);
  s.current_node = 0;
  if (record_store().records.empty()) {
    insert_blank_record();
    jump_to_record(1);
  }
  if (s.record > 1) s.current_node = walk_records(0, s.record - 1);
  s.reloads_seen = records_reloaded();
  for (int i = 0; i < field_count; ++i) {
    s.field_buffers[i] = record_store().records.line(s.current_node, i);
  }
}

[[noreturn]] void enter(bool at_inner_point) {
  int32_t arrival = 0;
  for (;;) {
    try {
      if (!at_inner_point) {
        if (arrival >= 1) record_screen().record = arrival;
        load_current_record();
      }
      int v = at_inner_point ? 1 : 0;
      at_inner_point = false;
      for (;;) {
        try {
          session().record_screen_entered = true;
          edit_record(v);
        } catch (const ResumeEditing&) {
          v = 1;
        }
      }
    } catch (const RecordJump& jump) {
      arrival = jump.record;
    }
  }
}

}  // namespace

void open_record_list() {
  RecordScreenState& s = record_screen();
  const ListOutcome outcome = run_list_screen(s.current_node);
  s.record = outcome.record + 1;
  if (outcome.kind != ListOutcome::Kind::key) jump_to_record(s.record);
  load_current_record();
  set_position(s.record, s.line);
  const int scan = outcome.key.scan;
  if (scan >= SCAN_ALT_F1 && scan <= SCAN_ALT_F10) {
    run_alt_key_then_menu(scan - SCAN_ALT_F1);
  } else {
    act_on_key(outcome.key, KeyContext::line_editor);
  }
  resume_editing();
}

void run_record_screen() {
  set_position(1, 0);
  current_column() = 0;
  record_screen().record = 1;
  record_screen().line = 0;
  enter(false);
}

void resume_record_screen() {
  if (!session().record_screen_entered) run_record_screen();
  // The list was loaded again under the screen: the same number from the
  // new list, or record 1 when it no longer exists.
  if (record_screen().reloads_seen != records_reloaded()) {
    if (record_screen().record > count_records()) record_screen().record = 1;
    enter(false);
  }
  enter(true);
}

}  // namespace tolvek
