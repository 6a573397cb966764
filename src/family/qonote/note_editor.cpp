/*
 * Runs the text editor as a loop: draw the screen, read one key, act on it. NoteScreen carries all
 * the state; the buffer holds the text being edited and the file record the text as last read or
 * saved, and comparing the two tells whether there is anything to save. Editing keys change only
 * the buffer, and the next drawing scrolls the view to the cursor. Esc is handled in the loop
 * itself, since it alone can end it.
 */
#include "family/qonote/note_editor.h"

#include <algorithm>
#include <string>

#include "family/common/leave_question.h"
#include "family/common/questions.h"
#include "family/qonote/note_buffer.h"
#include "family/qonote/note_file.h"
#include "os/path_lookup.h"
#include "screen/drawing.h"
#include "screen/pc_keys.h"
#include "screen/screen_settings.h"
#include "screen/video.h"

namespace tolvek::family {

namespace {

constexpr int FIRST_ROW = 2;
constexpr int TEXT_ROWS = 20;
constexpr int MESSAGE_ROW = 22;

struct NoteScreen {
  std::string path;
  NoteFile file;  // as saved
  // One empty line, as the buffer needs at least one, until the file has been read.
  NoteBuffer buffer{{std::string()}};
  int top = 0;
  int left = 0;
  std::string pattern;
  std::string message;
};

// Compares the texts themselves, so an edit that is undone by hand counts as no change.
bool changed(const NoteScreen& s) { return s.buffer.lines() != s.file.lines; }

// Read from the keyboard state at each call, so the status line and the typing keys follow the
// same switch.
bool inserting() { return (read_shift_state() & SHIFT_INSERT) != 0; }

// Keeps the cursor in view.
void scroll(NoteScreen& s) {
  // Moves the view no further than needed. With top 0 and the cursor on row 25, the lower bound is
  // 25-20+1 = 6, so top becomes 6 and the cursor stands on the last text row.
  s.top = std::clamp(s.top, std::max(s.buffer.row() - TEXT_ROWS + 1, 0), s.buffer.row());
  s.left = std::clamp(s.left, std::max(s.buffer.column() - 79, 0), s.buffer.column());
}

void draw_screen(NoteScreen& s) {
  scroll(s);
  clear_work_area();
  show_family_status("<F1>=Help", "TEXT EDITOR");
  clear_window(1, 0, TEXT_ROWS + 2, 80, ' ');
  std::string name = " " + s.path + (s.file.exists ? "" : "  (new)") + (changed(s) ? "  *" : "");
  // Keeps the end of a long name, where the file name and the marks are: 4 characters and the last
  // 42 make 46.
  if (name.size() > 46) name = " ..." + name.substr(name.size() - 42);
  put_text_reversed(std::string(80, ' '), 1, 0, ENTRY_LABEL);
  put_text_reversed(name, 1, 0, ENTRY_LABEL);
  const std::string where = "Line " + std::to_string(s.buffer.row() + 1) + "/" +
                            std::to_string(s.buffer.lines().size()) + "  Col " +
                            std::to_string(s.buffer.column() + 1) + (inserting() ? "  Ins" : "  Ovr") +
                            (s.file.crlf ? "  CR LF" : "  LF");
  put_text_reversed(where, 1, 79 - static_cast<int>(where.size()), ENTRY_LABEL);
  const auto& lines = s.buffer.lines();
  const int end = std::min(s.top + TEXT_ROWS, static_cast<int>(lines.size()));
  for (int r = s.top; r < end; ++r) {
    const std::string& line = lines[static_cast<size_t>(r)];
    // A line that ends left of the view has nothing to show, and substr would throw for a start
    // past its end.
    if (line.size() > static_cast<size_t>(s.left)) {
      put_text(std::string_view(line).substr(static_cast<size_t>(s.left), 80), FIRST_ROW + r - s.top, 0,
               ENTRY_DATA);
    }
  }
  put_text(std::string_view(s.message).substr(0, 78), MESSAGE_ROW, 1, ENTRY_MESSAGE);
  fill_span(23, 0, 80, ENTRY_MENU);
  put_text("F2 Save  F3 Insert line  F4 Delete line  F5 Find  F6 Again  F1 Help  Esc Leave", 23, 1, ENTRY_MENU);
  fill_span(24, 0, 80, ENTRY_HELP);
  put_text("Ins  insert or overwrite    Ctrl-Home, Ctrl-End  first and last line", 24, 2, ENTRY_HELP);
  // Relies on scroll() having run above: the differences lie within 0 to 19 and 0 to 79.
  set_cursor(static_cast<uint8_t>(FIRST_ROW + s.buffer.row() - s.top),
             static_cast<uint8_t>(s.buffer.column() - s.left));
}

void save(NoteScreen& s) {
  // Works on a copy that keeps the file's other properties, such as its line ends. s.file takes it
  // over only after the write has succeeded, so after a failure the text still counts as changed.
  NoteFile saved = s.file;
  saved.lines = s.buffer.lines();
  if (std::string failed = write_note_file(s.path, saved); !failed.empty()) {
    s.message = failed;
    return;
  }
  saved.exists = true;
  s.file = std::move(saved);
  s.message = "Saved " + s.path;
}

void find(NoteScreen& s, bool ask) {
  // Find again asks too when there is no pattern yet. A cancelled or empty answer keeps the old
  // pattern.
  if (ask || s.pattern.empty()) {
    std::string typed = s.pattern;
    if (!ask_for_text("Find:", typed) || typed.empty()) return;
    s.pattern = typed;
  }
  s.message = s.buffer.find(s.pattern) ? std::string() : "\"" + s.pattern + "\" is not in the text";
}

bool leave(NoteScreen& s) {
  if (!changed(s)) return true;
  fill_span(23, 0, 80, ENTRY_MENU);
  switch (ask_before_leaving(s.path)) {
    case LeaveChoice::save:
      save(s);
      // A failed save leaves the text changed, so the editor stays open and shows the reason.
      return !changed(s);
    case LeaveChoice::discard:
      return true;
    case LeaveChoice::go_on:
      return false;
  }
  return false;
}

// Every key but Esc.
void act(NoteScreen& s, Key key) {
  NoteBuffer& b = s.buffer;
  if (key.ch == KEY_ENTER) {
    b.split_line();
  } else if (key.ch == KEY_BACKSPACE) {
    b.backspace();
  } else if (key.ch == KEY_TAB) {
    b.tab(inserting());
  } else if (key.ch >= 32 && key.ch != 127) {
    b.type(static_cast<char>(key.ch), inserting());
  } else if (key.ch == 0) {
    // A character code of 0 marks a key known by its scan code alone. Those not listed go to
    // move(), which ignores the ones it does not know.
    switch (key.scan) {
      case SCAN_DEL: b.delete_char(); break;
      case SCAN_F1: show_family_help(); break;
      case SCAN_F2: save(s); break;
      case SCAN_F3: b.insert_line(); break;
      case SCAN_F4: b.delete_line(); break;
      case SCAN_F5: find(s, true); break;
      case SCAN_F6: find(s, false); break;
      default: b.move(key.scan, TEXT_ROWS); break;
    }
  }
}

void run_note_editor(const Arguments& arguments) {
  NoteScreen s;
  // An empty argument counts as none and opens the table file.
  s.path = !arguments.empty() && !arguments[0].empty() ? arguments[0] : locate_with_fallback("QOTABL.HLP");
  s.file = read_note_file(s.path);
  // The buffer gets its own copy of the lines, so s.file.lines stays as the state to compare with.
  // There must be at least one line, even for a new file.
  s.buffer = NoteBuffer(s.file.lines);
  if (!s.file.exists) s.message = "No " + s.path + " yet: a new file, made at the first Save (F2)";
  for (;;) {
    draw_screen(s);
    const Key key = read_key();
    if (key.ch == KEY_ESC) {
      if (leave(s)) return;
      // Skips the clearing below, so that a message set by a failed save is still there at the
      // next drawing.
      continue;
    }
    // Cleared before the key is acted on, so a message lasts until the next key other than Esc.
    s.message.clear();
    act(s, key);
  }
}

// Returns the complaint, or an empty string when the arguments will do.
std::string one_file_at_most(const Arguments& arguments) {
  return arguments.size() <= 1 ? std::string()
                               : "takes one file at most, was given " + std::to_string(arguments.size()) + " arguments";
}

}  // namespace

const FamilyProgram QONOTE = {
    .name = "QONOTE",
    .title = "QONOTE",
    .usage = "[file]",
    .help = {"Edits a text file, the table file QOTABL.HLP when none is named.",
             "A file that does not exist yet is new and empty; Save makes it.",
             "",
             "Arrows, Home, End, PgUp, PgDn  move   Ctrl-Home, Ctrl-End  top, end",
             "Ins  insert or overwrite (shown on row 1)   Enter  split the line",
             "F3  insert a line     F4  delete the line   Backspace, Del  join",
             "F5  find (letter case ignored)    F6  find the same again",
             "F2  save: the whole file at once, with the line ends it had",
             "Esc  leave (asks first when there are unsaved changes)"},
    .check_arguments = one_file_at_most,
    .run = run_note_editor,
};

}  // namespace tolvek::family
