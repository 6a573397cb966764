#include "family/qomacs/macro_editor.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "dialog/line_editor.h"
#include "family/common/leave_question.h"
#include "family/common/questions.h"
#include "family/common/shared_files.h"
#include "family/qomacs/macro_texts.h"
#include "screen/drawing.h"
#include "screen/pc_keys.h"
#include "screen/screen_settings.h"

namespace tolvek::family {

namespace {

constexpr int FIRST_ROW = 2;
constexpr int TEXT_COLUMN = 8;
constexpr int MARK_COLUMN = 78;
constexpr int NOTE_ROW = 21;
constexpr int MESSAGE_ROW = 22;
constexpr int LAST = CTRL_MACRO_COUNT - 1;

struct MacroScreen {
  std::string path;
  CtrlMacroTexts texts;
  CtrlMacroTexts saved;  // as the file holds them
  // The first line of the file longer than a text can be, or 0.
  int long_line = 0;
  // Whether a text read from the file lost characters to fit its field.
  bool cut = false;
  std::string message;
};

const std::string MAX_TEXT = std::to_string(MACRO_TEXT_MAX);

std::string letter(int i) { return std::string(CTRL_MACRO_LETTERS.substr(static_cast<size_t>(i), 1)); }

// A text as Tolvek will read it back, the one blank of "none" shown as empty.
std::string read_back(const std::string& text) {
  std::string kept = kept_text(text);
  return kept == " " ? std::string() : kept;
}

// Marks the texts that will not read back as they stand.
void draw_mark(const MacroScreen& s, int i) {
  put_text(read_back(s.texts[i]) != s.texts[i] ? "*" : " ", FIRST_ROW + i, MARK_COLUMN, ENTRY_MESSAGE);
}

void draw_screen(const MacroScreen& s) {
  clear_work_area();
  show_family_status("<F1>=Help", "CTRL-KEY TEXTS");
  put_text(" " + s.path + " ", 1, 1, ENTRY_MESSAGE);
  for (int i = 0; i < CTRL_MACRO_COUNT; ++i) {
    const int row = FIRST_ROW + i;
    put_text("Ctrl-", row, 1, ENTRY_LABEL);
    put_text_reversed(letter(i), row, 6, ENTRY_DATA);
    fill_span(row, TEXT_COLUMN, static_cast<int>(MACRO_TEXT_MAX), ENTRY_LABEL);
    put_text(s.texts[i], row, TEXT_COLUMN, ENTRY_DATA);
    draw_mark(s, i);
  }
  put_text(" * = not kept as typed: blanks and characters from 128 up at the end go; ", NOTE_ROW, 1, ENTRY_LABEL);
  put_text(" a text of one blank counts as empty.  At most " + MAX_TEXT + " characters a text.     ", MESSAGE_ROW, 1,
           ENTRY_LABEL);
  fill_span(23, 0, 79, ENTRY_MENU);
  put_text("\x18\x19 PgUp PgDn Enter = choose a text   F2 = Save   F1 = Help   Esc = Leave", 23, 2, ENTRY_MENU);
  fill_span(24, 0, 79, ENTRY_HELP);
  // Short of column 66, where the editor shows the cursor's column.
  put_text(std::string_view(s.message).substr(0, 62), 24, 2, ENTRY_HELP);
}

// Whether the texts may be written: a text cut at the load is saved cut
// only when the user says so.
bool may_save(MacroScreen& s) {
  if (!s.cut) return true;
  const std::string line = std::to_string(s.long_line);
  if (ask_yes_no("Line " + line + " of the file is over " + MAX_TEXT + " characters. Save the texts cut as shown?",
                 "Save: the characters past " + MAX_TEXT + " in a text are lost")) {
    return true;
  }
  s.message = "Not saved: line " + line + " stays whole in the file";
  return false;
}

void save(MacroScreen& s) {
  if (!may_save(s)) return;
  if (const std::string failed = write_macro_file(s.path, s.texts); !failed.empty()) {
    s.message = failed;
    return;
  }
  for (std::string& text : s.texts) text = read_back(text);
  s.saved = s.texts;
  s.cut = false;
  s.message = "Saved " + s.path;
}

MacroScreen load(const std::string& path) {
  MacroScreen s;
  s.path = path;
  if (!read_ctrl_macros(path, s.texts)) {
    // Texts the file holds must not be overwritten unseen.
    if (::access(path.c_str(), F_OK) == 0) throw FamilyFailure("cannot read " + path);
    s.message = "No " + path + " yet: Save makes it";
  }
  for (std::string& text : s.texts) {
    if (text == " ") text.clear();
    if (text.size() > MACRO_TEXT_MAX) {
      text.resize(MACRO_TEXT_MAX);
      s.cut = true;
    }
  }
  s.saved = s.texts;
  s.long_line = first_long_line(path);
  if (s.long_line != 0) {
    s.message = "Line " + std::to_string(s.long_line) + " is over " + MAX_TEXT + " characters: later texts moved down";
  }
  return s;
}

// Whether the user has chosen to leave.
bool leave(MacroScreen& s) {
  if (s.texts == s.saved) return true;
  switch (ask_before_leaving(s.path)) {
    case LeaveChoice::save:
      save(s);
      return s.texts == s.saved;
    case LeaveChoice::discard:
      return true;
    case LeaveChoice::go_on:
      return false;
  }
  return false;
}

// The letters of the texts as a person says them: "A to W, but not H, I, M or O".
std::string letters_in_words() {
  const std::string_view letters = CTRL_MACRO_LETTERS;
  std::string skipped;
  for (char c = letters.front(); c < letters.back(); ++c) {
    if (letters.find(c) != std::string_view::npos) continue;
    if (!skipped.empty()) skipped += ", ";
    skipped += c;
  }
  if (const size_t last = skipped.rfind(", "); last != std::string::npos) skipped.replace(last, 2, " or ");
  std::string words = std::string(1, letters.front()) + " to " + letters.back();
  return skipped.empty() ? words : words + ", but not " + skipped;
}

const std::string HELP_LETTERS = "Tolvek (" + letters_in_words() + "), kept in QOMACT.HLP.";
const std::string HELP_LIMIT = "At most " + MAX_TEXT + " characters a text. Blanks and characters from 128";

void run_macro_editor(const Arguments&) {
  MacroScreen s = load(shared_file_path("QOMACT_HLP", "QOMACT.HLP"));
  int i = 0;
  draw_screen(s);
  for (;;) {
    const int key = edit_line(s.texts[i], static_cast<int>(MACRO_TEXT_MAX), FIRST_ROW + i, TEXT_COLUMN, 0);
    draw_mark(s, i);
    switch (key) {
      case SCAN_UP: i = std::max(i - 1, 0); break;
      case KEY_ENTER:
      case SCAN_DOWN: i = std::min(i + 1, LAST); break;
      case SCAN_PGUP: i = 0; break;
      case SCAN_PGDN: i = LAST; break;
      case SCAN_F1:
        show_family_help();
        break;
      case SCAN_F2:
        save(s);
        break;
      case KEY_ESC:
        if (leave(s)) return;
        break;
      default:
        continue;
    }
    draw_screen(s);
  }
}

}  // namespace

const FamilyProgram QOMACS = {
    .name = "QOMACS",
    .title = "QOMACS",
    .usage = "",
    .help = {"Edits the texts that the Ctrl letters type into a field in",
             HELP_LETTERS,
             "",
             "Up, Down, PgUp, PgDn, Enter  choose a text; type to change",
             "Ins  insert or overwrite     Shift-F10  clear the text",
             "F2   save QOMACT.HLP         Esc  leave (asks when changed)",
             "",
             HELP_LIMIT,
             "up at the end of a text are not kept (marked *), and a text",
             "of one blank counts as empty."},
    .check_arguments = no_arguments,
    .run = run_macro_editor,
};

}  // namespace tolvek::family
