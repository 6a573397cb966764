/*
 * Holds the texts of the keystroke index and makes the label under which each key is shown. The
 * table is plain data, grouped by screen, and key_index lends it out whole; key_label works on one
 * row of it and keeps no state. Nothing here reads the keyboard, so changing a row changes what is
 * said about a key and not what the key does.
 */
#include "family/riduzo/key_index.h"

namespace tolvek::family {

namespace {

// The order here is the order on the screen: a screen's position is its page number, and its rows
// are drawn from the top down. A page draws keys from row 2 and has its closing line on row 22,
// which leaves room for 20 keys; "Record screen" has exactly 20. Labels start in column 3 and
// descriptions in column 21, so a label of 17 characters, such as "Alt-F1 to Alt-F10", still
// leaves one blank between them. A screen's name must not be empty, since its first letter is used
// to find the page.
const std::vector<KeyScreen> KEY_INDEX = {
    {"Everywhere", "in every menu, on the record screen and in prompts",
     {
         {"F1", "Help menu: the family programs, help and the run log"},
         {"F2", "System: starts QOSTEM"},
         {"F3", "Help: General, Specific or Keystrokes"},
         {"F4", "Macros: starts QOMACS, then rereads the Ctrl-key texts"},
         {"F5", "Log: the run log of the family's programs"},
         {"F6", "Video: starts QOVIEW, the screen colours"},
         {"F7", "Calc: starts QOMATH"},
         {"F8", "Disk: starts QODISK on the default directory and filter"},
         {"F9", "Time: starts QOTIME"},
         {"F10", "Gate: type a command to run, or Enter alone for QOGATE"},
         {"S-F1", "Reset the tab stops to every eighth column"},
         {"S-F2", "Set the tab stops on a ruler"},
         {"S-F3", "Show the Alt-F key map"},
         {"S-F5", "Show the Ctrl-key map"},
         {"S-F7", "Add a snapshot of the screen to QOSNAP.HLP"},
     }},
    {"Menus", "in a menu on row 23, whose help line is row 24",
     {
         {"Right", "Next item; after the last, the first", "Right, Tab, Space"},
         {"Down", "Next item; after the last, the first"},
         {"Left", "Item before; before the first, the last", "Left, Shift-Tab"},
         {"Up", "Item before; stays on the first"},
         {"Home", "First item"},
         {"End", "Last item"},
         {"Enter", "Choose the item marked"},
         {"h", "Choose the item with that initial letter", "A letter"},
         {"Esc", "Back to the menu before (the main menu leaves Tolvek)", "Esc or /"},
         {"S-F4", "Enter an Alt-F command"},
         {"A-F1", "Run the Alt-F command stored for the key", "Alt-F1 to Alt-F10"},
         {"C-F3", "Back to the record screen, when records are loaded"},
     }},
    {"Record screen", "on the record screen, in any line of the record",
     {
         {"Down", "Next line; after the last, the next record", "Down, Enter"},
         {"Up", "Line above; above the first, the record before"},
         {"PgDn", "Next record; past the last, a new blank one"},
         {"PgUp", "Record before"},
         {"C-F1", "First record"},
         {"C-F2", "First line of the record"},
         {"C-F3", "Repaint the record"},
         {"C-F4", "Delete the record"},
         {"C-F5", "Copy the record to the end of the collection"},
         {"C-F6", "Go to a record by its number"},
         {"C-F7", "Find a text (letter case matters)"},
         {"C-F8", "Find it again, from the next record"},
         {"C-F9", "Last line of the record"},
         {"C-F10", "Last record"},
         {"S-F8", "Erase every line of the record"},
         {"C-Home", "Insert a blank line here; the last line drops off"},
         {"C-End", "Delete this line; the lines below move up"},
         {"C-PgDn", "Edit menu: Goto, Find, Again, Help, Copy, Delete, Erase"},
         {"A-F1", "Run the Alt-F command stored for the key", "Alt-F1 to Alt-F10"},
         {"Esc", "Main menu"},
     }},
    {"Summary", "on the summary screen, and Alt-S on the record screen",
     {
         {"A-s", "On the record screen: the count, totals and charts", "Alt-S or F12"},
         {"PgDn", "Next page"},
         {"PgUp", "Page before"},
         {"Home", "First page"},
         {"End", "Last page"},
         {"F1", "The summary screen's keys"},
         {"Esc", "Back to the record it came from"},
     }},
    {"Record list", "in the list of records that Alt-L opens",
     {
         {"A-l", "Open the list from the record screen (F11 too)"},
         {"Down", "Next record"},
         {"Up", "Record above"},
         {"PgDn", "A page further; stops at the last"},
         {"PgUp", "A page back"},
         {"Home", "First record listed"},
         {"End", "Last record listed"},
         {"Enter", "The highlighted record on the record screen"},
         {"Esc", "Back to the record the list came from"},
         {"3", "Filter by the text typed, letter case ignored", "A character"},
         {"BS", "Shorten the filter", "Backspace"},
         {"S-F10", "Clear the filter"},
         {"Tab", "Choose the next column", "Tab, Right"},
         {"S-Tab", "Choose the column before", "Shift-Tab, Left"},
         {"C-o", "Order by the chosen column; again reverses"},
         {"Ins", "The last column shows the next line of the record"},
         {"Del", "The last column shows the line before"},
         {"C-r", "Put the collection in the list's order (asks first)"},
         {"F1", "The list's keys"},
     }},
    {"Line editing", "while you edit a record line or a prompt's answer",
     {
         {"Left", "Cursor left"},
         {"Right", "Cursor right, into blanks up to the field's end"},
         {"Home", "Start of the line"},
         {"End", "End of the text"},
         {"Del", "Delete the character at the cursor"},
         {"BS", "Blank the character at the cursor and step left", "Backspace"},
         {"Ins", "Insert or overwrite (the Ins indicator shows which)"},
         {"Tab", "Next tab stop"},
         {"S-Tab", "Tab stop before"},
         {"S-F6", "Blank the line from the cursor to the field's end"},
         {"S-F9", "Delete from the cursor to the end of the line"},
         {"S-F10", "Clear the line"},
         {"C-a", "Type the Ctrl-key text of that letter (from QOMACT.HLP)", "Ctrl-letter"},
         {"\\", "At the line's start, then a key: fill the line with it", "\\ then a key"},
         {"C-z", "Record line: undo the last change; Ctrl-Y redoes it", "Ctrl-Z, Ctrl-Y"},
     }},
    {"Prompts", "while a question on row 23 waits for its answer",
     {
         {"Enter", "Take the answer"},
         {"Esc", "Leave the question; nothing changes"},
         {"4", "Typed first: replaces the answer offered", "A character"},
         {"End", "First: keeps the answer offered, to edit it", "Cursor, edit keys"},
     }},
    {"File picker", "in the list of files that Open shows",
     {
         {"Down", "Next file; after the last, the first", "Down, Space"},
         {"Up", "File above"},
         {"Right", "Next column", "Right, Tab"},
         {"Left", "Column before", "Left, Shift-Tab"},
         {"Home", "First file"},
         {"End", "Last file"},
         {"Enter", "Open the file marked"},
         {"F7", "More files, when the page is full"},
         {"Esc", "Main menu; nothing opened", "Esc or /"},
     }},
    {"Tab ruler", "on the ruler of Shift-F2, where a T marks each stop",
     {
         {"T", "Set a tab stop in the column"},
         {"Space", "Clear the tab stop in the column"},
         {"Enter", "Keep the stops as marked"},
         {"Esc", "Leave the stops as they were"},
     }},
};

// Each prefix must be two characters long, because key_label cuts off exactly two whichever one
// matched. No prefix is the beginning of another, so the order of the three does not matter. A key
// loses one prefix at most: the rest of its code is shown as written, apart from the case of a
// single letter.
constexpr struct {
  std::string_view prefix, word;
} MODIFIERS[] = {{"S-", "Shift-"}, {"C-", "Ctrl-"}, {"A-", "Alt-"}};

}  // namespace

// Lends the one table for reading, without a copy. It is filled while the program starts, so the
// initializer of a global in another source file must not count on it; from main on it is complete
// and stays the same.
const std::vector<KeyScreen>& key_index() { return KEY_INDEX; }

// Tries the sources of a label in order and takes the first that fits: the row's own `shown` text,
// then a modifier spelled out, then the one plain key with a longer name, then the code itself. So
// "h" with `shown` set to "A letter" gives "A letter", "S-F10" gives "Shift-F10", and "PgDn" stays
// "PgDn".
std::string key_label(const IndexedKey& key) {
  if (!key.shown.empty()) return std::string(key.shown);
  for (const auto& m : MODIFIERS) {
    // The length test asks for something after the prefix, so a bare "S-" is not turned into a
    // modifier without a key.
    if (key.key.starts_with(m.prefix) && key.key.size() > 2) {
      std::string rest(key.key.substr(2));
      // Clearing bit 0x20 makes a small ASCII letter a capital: "o" is 0x6F and becomes 0x4F, so
      // "C-o" reads "Ctrl-O". This holds for letters only; a digit would turn into a control
      // character. The single characters that follow a modifier in the table are all letters, and
      // longer names such as "F7" or "Home" keep their spelling.
      if (rest.size() == 1) rest[0] = static_cast<char>(rest[0] & ~0x20);
      return std::string(m.word) + rest;
    }
  }
  if (key.key == "BS") return "Backspace";
  return std::string(key.key);
}

}  // namespace tolvek::family
