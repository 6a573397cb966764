#include "shell/record_editor.h"

#include <algorithm>
#include <string>

#include "dialog/key_maps.h"
#include "dialog/line_editor.h"
#include "dialog/message_table.h"
#include "dialog/status_line.h"
#include "os/module_profile.h"
#include "records/module_layout.h"
#include "records/record_list.h"
#include "screen/drawing.h"
#include "screen/pc_keys.h"
#include "screen/screen_settings.h"
#include "screen/video.h"
#include "shell/list_screen.h"
#include "shell/program_outcomes.h"
#include "shell/record_commands.h"
#include "shell/record_screen.h"
#include "shell/record_undo.h"
#include "shell/session.h"
#include "shell/summary_screen.h"

namespace tolvek {

namespace {

struct HelpText {
  int row, column;
  const char* text;
};

// "\x18" and "\x19" are the up and down arrows of the display's glyphs.
constexpr HelpText HELP_TEXTS[] = {
    {23, 2, "<Esc>=Menu"},  {23, 18, "<\x18>=Up"},    {23, 26, "<\x19>=Down"},
    {23, 38, "<PgDn>=Next"}, {23, 69, "<F1>=Help"}, {24, 2, "<Ctrl-PgDn>=Edit Menu"},
};
constexpr HelpText PRIOR_HELP = {23, 51, "<PgUp>=Prior"};
constexpr uint8_t LIST_KEYS[] = {SCAN_ALT_L, SCAN_F11};


int field_count() { return module_layout().field_count; }

// Into the record, unless it holds that line already: a record that its
// file ended early keeps its length until a line of it really changes.
void store_line(int i) {
  const std::string& buffer = record_screen().field_buffers[i];
  if (record_store().records.line_view(record_screen().current_node, i) == buffer) return;
  record_store().records.set_line(record_screen().current_node, i, buffer);
}

void paint(int v) {
  const ModuleLayout& layout = module_layout();
  const EditorWindow& w = layout.editor_window;
  ModuleProfile& profile = module_profile();
  RecordScreenState& s = record_screen();

  if (profile.cursor_mode() == CursorMode::previous_column_reset && v < 2) current_column() = 0;
  reset_screen();
  clear_window(w.top + 1, w.left + 1, w.height - 2, w.width - 1, screen_settings().character(ENTRY_LABEL));
  // Negative modes, which only a foreign file holds, go unframed too.
  if (static_cast<int16_t>(profile.display_mode()) > 0) draw_box(w.top, w.left, w.width + 1, w.height);
  show_status(HINT_F1_HELP, MessageId::record_label);
  show_indicators();
  if (s.last_key == NEXT_RECORD) s.line = static_cast<int16_t>(v < 1000 ? v : 0);
  set_position(s.record, s.line);

  const bool labels = profile.display_mode() != DisplayMode::plain && profile.display_mode() != DisplayMode::padded;
  for (int i = 0; i < field_count(); ++i) {
    if (labels) put_text(layout.field_labels[i], layout.field_row[i], layout.field_label_column[i], ENTRY_LABEL);
    const std::string& buffer = s.field_buffers[i];
    // A stored line longer than its field shows only up to the field's width.
    const size_t shown = buffer.empty() ? 0 : std::min<size_t>(buffer.size() - 1, layout.field_width[i]);
    put_text(std::string_view(buffer).substr(0, shown), layout.field_row[i], layout.field_value_column[i],
             ENTRY_DATA);
  }

  fill_span(23, 0, 78, ENTRY_MENU);
  fill_span(24, 0, 79, ENTRY_HELP);
  for (const HelpText& h : HELP_TEXTS) put_text_reversed(h.text, h.row, h.column, ENTRY_HELP);
  if (s.record > 1) {
    put_text_reversed(PRIOR_HELP.text, PRIOR_HELP.row, PRIOR_HELP.column, ENTRY_HELP);
  } else {
    fill_span(23, 50, 12, ENTRY_MENU);
  }
}

// The buffer of the line about to be edited, cut at its line end or its width.
void cut_current_line() {
  std::string& buffer = record_screen().field_buffers[record_screen().line];
  const size_t width = module_layout().field_width[record_screen().line];
  const size_t end = buffer.find_first_of(std::string_view("\n\r\0", 3));
  buffer.resize(std::min({end == std::string::npos ? buffer.size() : end, width, buffer.size()}));
}

// The edited line back in its buffer as the record holds it: unchanged, as
// it was stored (a line longer than its field is not cut by a visit);
// changed, with its line end, and into the record.
void keep_line(int line, const std::string& stored, const std::string& shown) {
  RecordScreenState& s = record_screen();
  s.editing = false;
  if (s.field_buffers[line] == shown) {
    s.field_buffers[line] = stored;
    return;
  }
  s.field_buffers[line] += '\n';
  store_line(line);
}

int starting_column() {
  const std::string& text = record_screen().field_buffers[record_screen().line];
  const int length = static_cast<int>(text.size());
  if (module_profile().cursor_mode() == CursorMode::field_start || length <= 1) return 0;
  return length < current_column() ? length : current_column();
}

void show_position() {
  RecordScreenState& s = record_screen();
  set_position(s.record, s.line);
  put_text_reversed("Char:  ", 24, 61, ENTRY_DATA);
  show_char_column(edit_start(s.field_buffers[s.line], module_layout().field_width[s.line], starting_column()));
  put_text_reversed("Line:  ", 24, 69, ENTRY_DATA);
  put_text_reversed(std::to_string(s.line + 1), 24, 74, ENTRY_DATA);
  put_text(std::to_string(s.record), 0, 39 + static_cast<int>(module_profile().record_label().size()),
           ENTRY_DATA);
}

void insert_blank_line(int line) {
  auto& buffers = record_screen().field_buffers;
  for (int i = field_count() - 1; i > line; --i) {
    buffers[i] = buffers[i - 1];
    store_line(i);
  }
  make_blank(buffers[line]);
  store_line(line);
}

void delete_line(int line) {
  auto& buffers = record_screen().field_buffers;
  for (int i = line; i < field_count() - 1; ++i) {
    buffers[i] = buffers[i + 1];
    store_line(i);
  }
  make_blank(buffers[field_count() - 1]);
  store_line(field_count() - 1);
}

[[noreturn]] void page(int key) {
  RecordScreenState& s = record_screen();
  if (key == SCAN_PGDN || key == NEXT_RECORD) {
    ++s.record;
  } else if (s.record > 1) {
    --s.record;
  }
  if (s.record != 1 && s.record > count_records()) {
    insert_blank_record();
  } else {
    for (int i = 0; i < field_count(); ++i) store_line(i);
  }
  jump_to_record(s.record);
}

// A notice on row 0 over the record screen, until the next key.
void show_notice() {
  if (session().record_notice == MessageId::record_label) return;
  // Row 0 only, whatever the message does elsewhere: the record stays in view.
  std::string text = message_text(session().record_notice);
  if (!session().notice_detail.empty()) text += " " + session().notice_detail;
  show_status_texts(module_profile().module_title(), hint_text(HINT_F1_HELP), text);
  session().record_notice = MessageId::record_label;
  session().notice_detail.clear();
  const ModuleLayout& layout = module_layout();
  set_cursor(static_cast<uint8_t>(layout.field_row[record_screen().line]),
             static_cast<uint8_t>(layout.field_value_column[record_screen().line]));
  wait_for_key();
  show_status(HINT_F1_HELP, MessageId::record_label);
  show_position();
}

}  // namespace

void edit_record(int v) {
  paint(v);
  RecordScreenState& s = record_screen();
  const ModuleLayout& layout = module_layout();
  const int last_line = field_count() - 1;
  for (;;) {
    // The line as stored; it goes back to the record only when changed, so
    // that a line longer than its field is not cut by a visit.
    const std::string stored = s.field_buffers[s.line];
    cut_current_line();
    const std::string shown = s.field_buffers[s.line];
    const bool new_record = showing_new_record();
    show_position();
    show_notice();
    const int line = s.line;
    s.editing = true;
    int key = 0;
    try {
      key = edit_line(s.field_buffers[line], layout.field_width[line], layout.field_row[line],
                      layout.field_value_column[line], starting_column(),
                      {.undo_keys_end = true, .also_ending = LIST_KEYS});
    } catch (...) {
      // A global key leaves the line by a jump: what was typed is the
      // record's all the same, and the buffer is whole for the return.
      keep_line(line, stored, shown);
      note_line_left(line, stored, new_record);
      throw;
    }
    keep_line(line, stored, shown);
    note_line_left(line, stored, new_record);
    s.last_key = key;

    switch (key) {
      case SCAN_DOWN:
      case KEY_ENTER:
        if (line == last_line) {
          s.last_key = NEXT_RECORD;
          page(NEXT_RECORD);
        }
        ++s.line;
        break;
      case SCAN_UP:
        if (line == 0) {
          s.line = static_cast<int16_t>(last_line);
          if (s.record > 1) page(SCAN_UP);
        } else {
          --s.line;
        }
        break;
      case SCAN_PGDN:
      case SCAN_PGUP:
        page(key);
        break;
      case SCAN_CTRL_F2:
        s.line = 0;
        break;
      case SCAN_CTRL_F9:
        s.line = static_cast<int16_t>(last_line);
        break;
      case SCAN_CTRL_HOME:
        change_shown_record(ChangeKind::line_insert, line, [line] { insert_blank_line(line); });
        resume_editing();
        break;
      case SCAN_CTRL_END:
        change_shown_record(ChangeKind::line_delete, line, [line] { delete_line(line); });
        resume_editing();
        break;
      case KEY_CTRL_Z:
      case KEY_CTRL_Y:
        step_history(key == KEY_CTRL_Y);
      case SCAN_CTRL_PGDN:
        run_edit_menu();
        break;
      case KEY_ESC:
        go_to(Destination::main_menu);
        break;
      case SCAN_ALT_S:
      case SCAN_F12:
        run_summary_screen(summarize_collection());
        paint(0);
        break;
      case SCAN_ALT_L:
      case SCAN_F11:
        open_record_list();
      default:
        if ((key >= SCAN_CTRL_F1 && key <= SCAN_CTRL_F10 && key != SCAN_CTRL_F2 && key != SCAN_CTRL_F9) ||
            key == SCAN_SHIFT_F8) {
          run_record_command(key);
        }
        if (key >= SCAN_ALT_F1 && key <= SCAN_ALT_F10) run_alt_key_then_menu(key - SCAN_ALT_F1);
        break;
    }
  }
}

}  // namespace tolvek
