/*
 * Edits the colours and characters in a copy of the run's settings, shown beside a preview, and
 * hands them back only when the user saves. run_colour_editor loops: draw_screen paints the panel
 * and the preview, read_key waits, and handle changes the copy or says that the user leaves. The
 * copy lives in ColourScreen, and screen_settings() takes its scheme only on F2 or the answer
 * "save". During the preview the two blocks change places, so each draw must end with them swapped
 * back.
 */
#include "family/qoview/colour_editor.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

#include "family/common/leave_question.h"
#include "family/qoview/colour_scheme.h"
#include "screen/drawing.h"
#include "screen/pc_keys.h"
#include "screen/video.h"

namespace tolvek::family {

namespace {

// Indexed by the entry number itself, so the empty text holds place 0, which the panel does not
// show.
constexpr std::string_view ENTRY_ROLES[] = {"",          "Data text", "Frames, keys", "Labels, windows", "Menu line",
                                            "Help line", "Title bar", "Messages",     "Backdrop"};
// Indexed by slot number; the two empty texts stand for slots 0 and 1, which are not edited here.
constexpr std::string_view SLOT_ROLES[] = {"", "", "Frame", "Window fill", "Menu line", "Help bar",
                                           "Title bar", "Message bar", "Backdrop"};

// The characters Left and Right step through; any other is typed.
constexpr uint8_t CHARACTER_CHOICES[] = {32,  176, 177, 178, 219, 196, 205, 179, 186,
                                         250, 254, 4,   7,   45,  61,  42,  46};

constexpr int ENTRY_ROWS = 8;
// 8 + (8 - 2 + 1) = 15 rows: 0 to 7 are entries 1 to 8, and 8 to 14 are slots 2 to 8.
constexpr int ROWS = ENTRY_ROWS + (LAST_SLOT - FIRST_SLOT + 1);
constexpr int FIRST_ENTRY_ROW = 3;
constexpr int FIRST_SLOT_ROW = 13;
constexpr int FORE_COLUMN = 20;
constexpr int BACK_COLUMN = 30;
constexpr size_t CELL_WIDTH = 10;

// Tab flips `back` on a slot row too, where it has no effect until the cursor returns to an entry.
struct ColourScreen {
  ScreenSettings edited;
  int row = 0;         // 0 to 7 the entries, then the slots
  bool back = false;   // the background column of an entry
};

bool on_entry(const ColourScreen& s) { return s.row < ENTRY_ROWS; }
int entry_of(const ColourScreen& s) { return FIRST_ENTRY + s.row; }
// Valid only when on_entry is false: row 8 gives 2 + 8 - 8 = slot 2, row 14 gives slot 8.
int slot_of(const ColourScreen& s) { return FIRST_SLOT + s.row - ENTRY_ROWS; }

// Also cuts a text longer than width, so a cell cannot run into the next column.
std::string padded(std::string text, size_t width) {
  text.resize(width, ' ');
  return text;
}

// Numbers to the right of their column, so that the names after them line up.
std::string right_aligned(int number, size_t width) {
  const std::string digits = std::to_string(number);
  return std::string(width > digits.size() ? width - digits.size() : 0, ' ') + digits;
}

// The longest names have seven letters, so "10 L.green" just fills the 10 columns of a cell.
// Shorter ones are padded, which wipes what a longer name left there.
std::string colour_cell(int colour) {
  return padded(right_aligned(colour, 2) + " " + std::string(colour_name(colour)), CELL_WIDTH);
}

// Draws with entry numbers only, so it shows whatever scheme screen_settings() holds at the time;
// draw_screen puts the edited one there first.
void draw_preview() {
  fill_span(2, 41, 38, ENTRY_TITLE);
  // Not put_bar_text: its bars belong to row 0.
  put_text("Tolvek", 2, 43, ENTRY_TITLE);
  fill_span(2, 55, 16, ENTRY_MESSAGE);
  put_text("MAIN MENU", 2, 58, ENTRY_MESSAGE);
  clear_window(3, 41, 14, 38, 0);
  clear_window(5, 44, 7, 32, ' ');
  draw_box(4, 43, 34, 9);
  put_text("Record 1", 4, 46, ENTRY_MESSAGE);
  constexpr std::pair<std::string_view, std::string_view> FIELDS[] = {
      {"Series", "Morgan dollar"}, {"Year Issued", "1881"}, {"Mint", "S"}, {"Grade", "MS-63"}};
  int row = 6;
  for (const auto& [label, value] : FIELDS) {
    put_text(label, row, 45, ENTRY_LABEL);
    // The row moves on only here, after the label and its value have both used it.
    put_text(padded(std::string(value), 16), row++, 58, ENTRY_DATA);
  }
  fill_span(17, 41, 38, ENTRY_MENU);
  put_text("Continue", 17, 43, ENTRY_MENU);
  // Drawn over the first letter of the word just written, so it has to come second.
  put_text_reversed("C", 17, 43, ENTRY_DATA);
  put_text("Save", 17, 53, ENTRY_MENU);
  put_text_reversed("S", 17, 53, ENTRY_DATA);
  fill_span(18, 41, 38, ENTRY_HELP);
  put_text("Go on with the records", 18, 43, ENTRY_HELP);
}

// A cell of the panel, reversed where the cursor is.
void put_cell(const std::string& text, int row, int column, bool here) {
  if (here) {
    put_text_reversed(text, row, column, ENTRY_DATA);
  } else {
    put_text(text, row, column, ENTRY_DATA);
  }
}

void draw_panel(const ColourScreen& s) {
  // Each heading over the first cell of its column.
  put_text("   Entry           Fore      Back     ", 2, 1, ENTRY_MESSAGE);
  for (int i = 0; i < ENTRY_ROWS; ++i) {
    const int entry = FIRST_ENTRY + i;
    const int row = FIRST_ENTRY_ROW + i;
    // 19 columns from column 1 end at column 19, right before FORE_COLUMN.
    put_text(padded(" " + std::to_string(entry) + " " + std::string(ENTRY_ROLES[entry]), 19), row, 1, ENTRY_DATA);
    put_cell(colour_cell(s.edited.foreground(entry)), row, FORE_COLUMN, s.row == i && !s.back);
    put_cell(colour_cell(s.edited.background(entry)), row, BACK_COLUMN, s.row == i && s.back);
  }
  put_text("   Slot            Character          ", 12, 1, ENTRY_MESSAGE);
  for (int slot = FIRST_SLOT; slot <= LAST_SLOT; ++slot) {
    const int row = FIRST_SLOT_ROW + slot - FIRST_SLOT;
    put_text(padded(" " + std::to_string(slot) + " " + std::string(SLOT_ROLES[slot]), 19), row, 1, ENTRY_DATA);
    const uint8_t c = s.edited.character(slot);
    // The character itself, two blanks and its code: slot character 4 is followed by "    4", 219
    // by "  219".
    const std::string cell = padded(std::string(1, static_cast<char>(c)) + "  " + right_aligned(c, 3), CELL_WIDTH);
    put_cell(cell, row, FORE_COLUMN, s.row == ENTRY_ROWS + slot - FIRST_SLOT);
  }
}

// Takes s by non-const reference because its settings are swapped out and back. There must be no
// way out between the two swaps, or the run would keep the unsaved scheme and s.edited would hold
// the old one.
void draw_screen(ColourScreen& s) {
  clear_work_area();
  show_family_status("<F1>=Help", "SCREEN COLOURS");
  clear_window(2, 1, 19, 39, ' ');
  draw_panel(s);
  // The preview is drawn in the colours being chosen; the rest of the
  // screen keeps the ones the run started with, so it stays readable.
  std::swap(screen_settings(), s.edited);
  draw_preview();
  std::swap(screen_settings(), s.edited);
  show_family_keys("\x18\x19 = Choose  Tab = Fore/back  \x1b\x1a = Change  F2 = Save  F1 = Help  Esc = Leave");
  fill_span(24, 0, 80, ENTRY_HELP);
  put_text("D = Colour set   M = Mono set   A slot also takes the character typed", 24, 2, ENTRY_HELP);
  set_cursor(24, 79);
}

uint8_t stepped_character(uint8_t current, int step) {
  const auto* begin = std::begin(CHARACTER_CHOICES);
  const auto* end = std::end(CHARACTER_CHOICES);
  const auto* at = std::find(begin, end, current);
  const int n = static_cast<int>(std::size(CHARACTER_CHOICES));
  // A character outside the list starts just beyond its ends: with 17 choices, Right gives (-1 + 1
  // + 17) % 17 = 0, the first, and Left gives (0 - 1 + 17) % 17 = 16, the last.
  const int i = at == end ? (step > 0 ? -1 : 0) : static_cast<int>(at - begin);
  return CHARACTER_CHOICES[(i + step + n) % n];
}

void change(ColourScreen& s, int step) {
  if (on_entry(s)) {
    const int entry = entry_of(s);
    const int now = s.back ? s.edited.background(entry) : s.edited.foreground(entry);
    // Adding 16 keeps the sum from going negative, so colours wrap both ways: 0 stepped by -1
    // gives 15, and 15 stepped by 1 gives 0.
    const auto next = static_cast<uint8_t>(((now & 15) + step + 16) % 16);
    s.back ? set_background_colour(s.edited, entry, next) : set_foreground_colour(s.edited, entry, next);
  } else {
    set_slot_character(s.edited, slot_of(s), stepped_character(s.edited.character(slot_of(s)), step));
  }
}

// True when the user leaves.
bool handle(ColourScreen& s, Key key, const ScreenSettings& started) {
  // A zero character marks a key known by its scan code. Shift-Tab arrives this way and Tab as a
  // character; with two columns, both just flip `back`.
  if (key.ch == 0) {
    switch (key.scan) {
      case SCAN_UP: s.row = std::max(s.row - 1, 0); break;
      case SCAN_DOWN: s.row = std::min(s.row + 1, ROWS - 1); break;
      case SCAN_HOME: s.row = 0; break;
      case SCAN_END: s.row = ROWS - 1; break;
      case SCAN_SHIFT_TAB: s.back = !s.back; break;
      case SCAN_LEFT: change(s, -1); break;
      case SCAN_RIGHT: change(s, 1); break;
      case SCAN_F1: show_family_help(); break;
      case SCAN_F2:
        // Copies only the entries and slots, so the other bytes of the run's settings stay as they
        // are.
        copy_scheme(s.edited, screen_settings());
        return true;
      default: break;
    }
    return false;
  }
  switch (key.ch) {
    case KEY_TAB: s.back = !s.back; return false;
    case KEY_ESC: {
      // Puts the starting scheme into a copy of the edited block. If that alters nothing, there is
      // nothing to ask about, even when colours were changed and then set back by hand.
      ScreenSettings unchanged = s.edited;
      copy_scheme(started, unchanged);
      if (unchanged.bytes() == s.edited.bytes()) return true;
      switch (ask_before_leaving("QOVIEW.QOB")) {
        case LeaveChoice::save: copy_scheme(s.edited, screen_settings()); return true;
        // Nothing to undo: the edits are only in s.edited, which ends with the run.
        case LeaveChoice::discard: return true;
        case LeaveChoice::go_on: return false;
      }
      return false;
    }
    default: break;
  }
  // Has to come before the command letters: on a slot row D, M, + and - are characters to store,
  // and they reach the switch below only from an entry row.
  if (!on_entry(s) && key.ch > KEY_SPACE) {
    set_slot_character(s.edited, slot_of(s), key.ch);
    return false;
  }
  switch (key.ch) {
    case '+': change(s, 1); break;
    case '-': change(s, -1); break;
    // Replaces all entries and slots of the edited copy, but like any other edit it still has to
    // be saved.
    case 'd': case 'D': copy_scheme(default_scheme(false), s.edited); break;
    case 'm': case 'M': copy_scheme(default_scheme(true), s.edited); break;
    default: break;
  }
  return false;
}

void run_colour_editor(const Arguments&) {
  ColourScreen s;
  s.edited = screen_settings();
  // Kept apart from s.edited as the state that Esc compares with.
  const ScreenSettings started = screen_settings();
  for (;;) {
    draw_screen(s);
    if (handle(s, read_key(), started)) return;
  }
}

}  // namespace

const FamilyProgram QOVIEW = {
    .name = "QOVIEW",
    .title = "QOVIEW",
    .usage = "",
    .help = {"Chooses the colours of the family's screens (QOVIEW.QOB): the",
             "foreground and background of scheme entries 1 to 8 and the",
             "characters of slots 2 to 8. The preview on the right shows them.",
             "",
             "Up, Down  choose an entry or a slot  Tab  fore/background",
             "Left, Right (or - +)  change it; a slot also takes a key typed",
             "D  colour defaults     M  monochrome defaults",
             "F2  save and leave     Esc  leave (asks when changed)"},
    .check_arguments = no_arguments,
    .run = run_colour_editor,
};

}  // namespace tolvek::family
