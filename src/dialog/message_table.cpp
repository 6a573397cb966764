/*
 * Turns a message code into its text and into what showing it does to the screen, and a hint
 * number into its key hint. Text and flags are looked up through message(), so they come from the
 * same row for a given code. The record label is the exception: its text comes from the module
 * profile, its flags from the table. A code or hint beyond its table is no error and gives an
 * empty text.
 */
#include "dialog/message_table.h"

#include <iterator>

#include "os/module_profile.h"

namespace tolvek {

namespace {

// Both flags are read by show_status: clears_work_area has the version box drawn over a cleared
// work area, shows_path has row 22 painted.
struct Message {
  std::string_view text;
  bool clears_work_area;
  bool shows_path;
};

// Names for the two flag columns, so that a row of the table reads without counting.
constexpr bool CLEARS = true, KEEPS = false;
constexpr bool PATH = true, NO_PATH = false;

// Indexed by MessageId; the text of 0 is the record label.
constexpr Message MESSAGE_TABLE[] = {
    {"", KEEPS, PATH},
    {"MAIN MENU", CLEARS, PATH},
    {"Read error", CLEARS, NO_PATH},
    {"Buffer full", CLEARS, PATH},
    {"HELP MENU", CLEARS, NO_PATH},
    {"FILE MENU", KEEPS, NO_PATH},
    {"Press any key to continue", KEEPS, NO_PATH},
    {"Memory full", CLEARS, PATH},
    {"Directory changed", CLEARS, PATH},
    {"File filter changed", CLEARS, PATH},
    {"CUSTOM FUNCTION KEYS", KEEPS, PATH},
    {"Tab-Keys Reset", CLEARS, PATH},
    {"Directory not found", CLEARS, PATH},
    {"DIRECTORY MENU", CLEARS, PATH},
    {"KEY(S) MENU", KEEPS, NO_PATH},
    {"File saved", CLEARS, PATH},
    {"File filter not changed", CLEARS, PATH},
    {"Syntax error", CLEARS, NO_PATH},
    {"FEATURES MENU", KEEPS, NO_PATH},
    {"EXIT MENU", CLEARS, PATH},
    {"Cursor Set", CLEARS, PATH},
    {"UTILITIES MENU", CLEARS, PATH},
    {"CURSOR MENU", CLEARS, PATH},
    {"TABLE MENU", CLEARS, PATH},
    {"SPECIAL MENU", CLEARS, PATH},
    {"Calendar set ", CLEARS, PATH},
    {"No record loaded", CLEARS, PATH},
    {"FILE INPUT", CLEARS, PATH},
    {"CURRENT MACRO SET", KEEPS, NO_PATH},
    {"RUNTIME STATUS", KEEPS, NO_PATH},
    {"CONFIRMATION MENU", CLEARS, PATH},
    {"COMMAND LINE INPUT", KEEPS, NO_PATH},
    {"SORTING OPTIONS MENU", CLEARS, PATH},
    {"Records Sorted", CLEARS, PATH},
    {"Press <F4> to Load Macros", CLEARS, PATH},
    {"Alt-Key not defined", CLEARS, PATH},
    {"Invalid Entry", KEEPS, NO_PATH},
    {"", CLEARS, PATH},
    {"Write error", CLEARS, PATH},
    // Shown over the record screen, which stays as it is.
    {"Not Found", KEEPS, NO_PATH},
    {"File cut to fit: Save asks first", KEEPS, NO_PATH},
    {"Rescue file:", KEEPS, NO_PATH},  // followed by its name
    {"Alt-F off: TOLVEK.QOB not yours", CLEARS, PATH},
    // Shown over the line being edited.
    {"Ctrl off: QOMACT.HLP not yours", KEEPS, NO_PATH},
    {"FILE CHANGED ON DISK", CLEARS, PATH},
    // Shown over the record screen, which stays as it is.
    {"Undone:", KEEPS, NO_PATH},  // followed by what was undone
    {"Redone:", KEEPS, NO_PATH},
    {"Nothing to undo", KEEPS, NO_PATH},
    {"Nothing to redo", KEEPS, NO_PATH},
    {"No such record", KEEPS, NO_PATH},
    {"Cannot be undone", KEEPS, NO_PATH},
};

// A code without a message of its own shows as the empty text does.
constexpr Message UNLISTED = {"", CLEARS, PATH};

// Indexed by the HINT_ constants of status_line.h, so the order must match theirs: 2,
// HINT_ESC_MAIN, is "<Esc>=Main" and 7, HINT_NONE, is the empty one.
constexpr std::string_view HINT_TABLE[] = {
    "<F1>=Help",     "<Esc>=Help",      "<Esc>=Main",         "<Esc>=Directory",
    "<Esc>=Program", "<Esc>=Utilities", "<Any Key>=Continue", "",
};

// The rows stand in the order of MessageId, so a new id needs its row at the same place: 5 gives
// "FILE MENU". A negative code would turn into a huge index through the cast and end at UNLISTED
// too.
const Message& message(MessageId id) {
  const auto index = static_cast<size_t>(id);
  return index < std::size(MESSAGE_TABLE) ? MESSAGE_TABLE[index] : UNLISTED;
}

}  // namespace

std::string message_text(MessageId id) {
  if (id == MessageId::record_label) return module_profile().record_label();
  return std::string(message(id).text);
}

bool message_clears_work_area(MessageId id) { return message(id).clears_work_area; }

bool message_shows_path(MessageId id) { return message(id).shows_path; }

std::string_view hint_text(int hint) {
  return hint >= 0 && hint < static_cast<int>(std::size(HINT_TABLE)) ? HINT_TABLE[hint]
                                                                    : std::string_view{};
}

}  // namespace tolvek
