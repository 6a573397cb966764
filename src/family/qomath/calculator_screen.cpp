#include "family/qomath/calculator_screen.h"

#include <string>

#include "dialog/key_maps.h"
#include "dialog/line_editor.h"
#include "family/qomath/calculator.h"
#include "screen/drawing.h"
#include "screen/pc_keys.h"
#include "screen/screen_settings.h"
#include "screen/video.h"

namespace tolvek::family {

namespace {

constexpr int TAPE_TOP = 1;
constexpr int RESULT_ROW = 18;
constexpr int LINE_ROW = 20;
constexpr int LINE_COLUMN = 14;
constexpr int LINE_WIDTH = 62;
constexpr int MESSAGE_ROW = 21;
constexpr int HINT_ROW = 22;
constexpr int CHAR_COLUMN = 66;  // where the line editor shows the cursor's column

void draw_screen(const Calculator& c, const std::string& message) {
  clear_work_area();
  show_family_status("<F1>=Help", "CALCULATOR");
  draw_family_frame(TAPE_TOP, static_cast<int>(TAPE_LINES) + 3, "Tape", "");
  int row = TAPE_TOP + 1 + static_cast<int>(TAPE_LINES - c.tape.size());
  for (const std::string& line : c.tape) {
    const std::string shown = line.substr(0, 72);
    put_text(shown, row++, 76 - static_cast<int>(shown.size()), ENTRY_DATA);
  }
  put_text("Result (R)", RESULT_ROW, 2, ENTRY_LABEL);
  put_text(number_text(c.names.result), RESULT_ROW, LINE_COLUMN, ENTRY_DATA);
  put_text("Memory (M)", RESULT_ROW, 42, ENTRY_LABEL);
  put_text(number_text(c.names.memory), RESULT_ROW, 54, ENTRY_DATA);
  put_text("Work out", LINE_ROW, 2, ENTRY_LABEL);
  fill_span(LINE_ROW, LINE_COLUMN, LINE_WIDTH, ENTRY_LABEL);
  put_text(message, MESSAGE_ROW, LINE_COLUMN, ENTRY_MESSAGE);
  put_text("+ - * / % ^ ( ); a line starting + * / % ^ goes on from R", HINT_ROW, LINE_COLUMN, ENTRY_LABEL);
  show_family_keys("Enter = Work out   \x18 = Last again   F1 = Help   Esc = Leave");
  fill_span(24, 0, 80, ENTRY_HELP);
  put_text("F2  M = R     F3  type M     F4  M = 0     F5  M = M + R", 24, 2, ENTRY_HELP);
  // The line editor shows the cursor's column after this label.
  put_text_reversed("Char:  ", 24, 61, ENTRY_DATA);
}

// Keys that type, as against those that move the cursor or edit: F3 types
// the memory's value.
bool types(Key key) { return key.ch >= KEY_SPACE || (key.ch == 0 && key.scan == SCAN_F3); }

// After an error the expression stays with the cursor on the error, shown as
// the line editor shows it, for the first key to decide: a key that types
// starts a new expression on an empty line, so that it never runs into the
// old one; a cursor or editing key goes on editing the old one.
bool starts_anew(const std::string& line, int at) {
  show_indicators();
  put_text(line, LINE_ROW, LINE_COLUMN, ENTRY_DATA);
  put_text_reversed(std::to_string(at + 1), 24, CHAR_COLUMN, ENTRY_DATA);
  set_cursor(LINE_ROW, static_cast<uint8_t>(LINE_COLUMN + at));
  return types(wait_for_key());
}

void run_calculator(const Arguments&) {
  Calculator c;
  std::string line, message;
  int start = 0;
  bool after_error = false;
  for (;;) {
    draw_screen(c, message);
    message.clear();
    if (after_error && starts_anew(line, start)) {
      line.clear();
      start = 0;
    }
    after_error = false;
    const int key = edit_line(line, LINE_WIDTH, LINE_ROW, LINE_COLUMN, start);
    start = 0;
    switch (key) {
      case KEY_ESC: return;
      case KEY_ENTER: {
        if (line.find_first_not_of(' ') == std::string::npos) break;
        const Evaluation e = c.enter(line);
        if (e.ok) {
          line.clear();
        } else {
          message = e.error;
          start = static_cast<int>(e.at);
          after_error = true;
        }
        break;
      }
      case SCAN_UP:
        // The latest expression back for editing.
        if (!c.tape.empty()) line = c.tape.back().substr(0, c.tape.back().rfind(" = "));
        break;
      case SCAN_F1: show_family_help(); break;
      case SCAN_F2: c.store(); message = "The result is in the memory"; break;
      case SCAN_F3: line += number_text(c.names.memory); start = static_cast<int>(line.size()); break;
      case SCAN_F4: c.clear_memory(); message = "The memory is cleared"; break;
      case SCAN_F5: c.add_to_memory(); message = "The result is added to the memory"; break;
      default: break;
    }
  }
}

}  // namespace

const FamilyProgram QOMATH = {
    .name = "QOMATH",
    .title = "QOMATH",
    .usage = "",
    .help = {"A calculator. Type an expression and press Enter: + - * / and %",
             "(the remainder), ^ (power), parentheses and decimal numbers, as in",
             "(2+3)*4^2/8. R stands for the running result and M for the memory;",
             "a line that begins with + * / % or ^ goes on from the result (*2).",
             "The tape above shows the latest results; Up brings the last back.",
             "After an error a key that types starts a new line; Left, Right,",
             "Home, End, Del or Backspace first edit the old one instead.",
             "",
             "F2  store the result in the memory     F3  type the memory's value",
             "F4  clear the memory                   F5  add the result to it",
             "Esc leave"},
    .check_arguments = no_arguments,
    .run = run_calculator,
};

}  // namespace tolvek::family
