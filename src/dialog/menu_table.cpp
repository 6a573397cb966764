/*
 * Builds the table of menu words and help lines at compile time and looks texts up in it. A menu
 * id is itself the slot of the menu's label: the label is read with menu_slot, cut_menu_label
 * splits it into words, and a word's index picks its text through menu_help_line. That holds only
 * while the words of a label and its help lines stand in the same order.
 */
#include "dialog/menu_table.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>

#include "dialog/menu.h"

namespace tolvek {

namespace {

using MenuSlots = std::array<std::string_view, MENU_SLOTS>;

// A menu's label string in slot m, its help lines from slot m + 1 on.
constexpr MenuSlots build_menu_slots() {
  MenuSlots slots{};
  // Writes the texts into consecutive slots, replacing whatever an earlier call put there. A menu
  // with n help lines takes slots m to m + n, so no other menu may start among them.
  auto menu = [&slots](int slot, std::initializer_list<std::string_view> texts) {
    for (const std::string_view text : texts) slots[slot++] = text;
  };
  menu(MENU_MAIN, {"NewOpenPathHelpExitUtility"});
  // Ten words for ten help lines: the capital A cuts "SaveAs" in two, so "As" is item 8 and gets
  // "Save Records to a Specified File".
  menu(MENU_MAIN_RECORDS, {"NewOpenPathHelpExitUtilityContinueSaveAsMemory",
                           "Make a New File",
                           "Open an Existing File",
                           "Path Utilities",
                           "Help Menu",
                           "Quit",
                           "Utilities Menu",
                           "Continue Editing Records",
                           "Save Records to Default File",
                           "Save Records to a Specified File",
                           "Clear Memory"});
  menu(MENU_HELP, {"KeysSystemHelpMacrosLogVideoCalcDiskTimeGate",
                   "View Maps of Function Keys",
                   "Display System Hardware and Video Information",
                   "View Help by Topic",
                   "Display or Define Macros",
                   "Display Status of Ondrix Runtimes",
                   "Change Screen Images Or Colors",
                   "Multifunction Calculator",
                   "Disk Utilities",
                   "System Time Clock Utilities",
                   "DOS Gateway"});
  menu(MENU_REPLACE_CONFIRM, {"CancelProceed", "Return to Main Menu, Keep @ As It Is",
                              "Replace @ With the Records in Memory"});
  menu(MENU_CLEAR_CONFIRM, {"CancelProceed", "Return to Main Menu", "Clear Records From Memory"});
  menu(MENU_ALT_F_KEY, {"1234567890", "Alt-F1", "Alt-F2", "Alt-F3", "Alt-F4", "Alt-F5", "Alt-F6",
                        "Alt-F7", "Alt-F8", "Alt-F9", "Alt-F10"});
  menu(MENU_ALT_F_FIELD,
       {"DescriptionCommand", "Change Command Description", "Change Command"});
  menu(MENU_EXIT, {"ExitCancelAbort", "Exit and Save Any Changes", "Return to Main Menu",
                   "Exit Without Saving Changes"});
  menu(MENU_HELP_ON_HELP, {"GeneralSpecificKeystrokes", "General Help Topics",
                           "Help Topics Specific to DiDuvi", "Keystroke Index"});
  menu(MENU_DIRECTORY, {"ChangeAllFilextensionMultifilter",
                        "Change Current File Directory",
                        "Do Not Filter Files Based On Name Or Extension",
                        "Specify Filter For Files Having Same Extension",
                        "Filter Files Based On Combination of Name And Extension"});
  // Has no help lines of its own: menu_help_line reads those of the menu in the next slot, whose
  // first four words are the same.
  menu(MENU_UTILITIES, {"MakealtCursorTableFile"});
  menu(MENU_UTILITIES_SPECIAL, {"MakealtCursorTableFileSpecial",
                                "Change Alt-F1 thru Alt-F10 Function Key Definitions",
                                "Set Default for Cursor Positioning",
                                "Table Utilities",
                                "File Utilities",
                                "Utilities Specific to the Module"});
  menu(MENU_TABLE, {"ViewEditSpecify", "View Contents of Default Table", "Change Table Contents",
                    "Change Default Table File Name"});
  menu(MENU_SORT, {"1234", "Sort in Numeric Ascending Order", "Sort in Numeric Descending Order",
                   "Sort in Alphanumeric Ascending Order",
                   "Sort in Alphanumeric Descending Order"});
  menu(MENU_EDIT, {"GotoFindAgainHelpCopyDeleteErase",
                   "Goto a Specified Record Number",
                   "Find a Specifed Entry",
                   "Continue Searching For Specified Entry",
                   "Help Menu",
                   "Copy Current Record",
                   "Delete Current Record",
                   "Erase Current Record"});
  menu(MENU_CURSOR, {"LeftRightSmartComplex",
                     "Default Cursor Location is Start of Field",
                     "Default Cursor Location is End of Field",
                     "Cursor Positioned Relative to Last Field Location",
                     "Relative Cursor Location Within a Record"});
  menu(MENU_SPECIAL, {"Sort", "Sort Records"});
  return slots;
}

// Being constexpr, the table makes a text written past slot 128 a compile error.
constexpr MenuSlots MENU_TABLE_SLOTS = build_menu_slots();

constexpr std::array<FunctionKeyTitle, FUNCTION_KEY_TITLES> FKEY_TITLE_TABLE = {{
    {"  <K>=", "Function Keys"},
    {" <F2>=", "System Utilities"},
    {" <F3>=", "Help-On-Help Menu"},
    {" <F4>=", "Macro Utilities"},
    {" <F5>=", "Runtime Status"},
    {" <F6>=", "Screen Utilities"},
    {" <F7>=", "Math Utilities"},
    {" <F8>=", "Disk Utilites"},
    {" <F9>=", "Time Utilities"},
    {"<F10>=", "DOS Gateway"},
}};

constexpr size_t LAST_ITEM_START = 77;
constexpr size_t MAX_ITEM_LENGTH = 81;

// Codes 123 to 127 count as well, and a byte from 128 up starts a new item whether or not char is
// signed.
bool continues_item(char c) {
  const auto code = static_cast<uint8_t>(c);
  return code >= 97 && code <= 127;
}

}  // namespace

std::string_view menu_slot(int slot) {
  return slot >= 0 && slot < MENU_SLOTS ? MENU_TABLE_SLOTS[slot] : std::string_view{};
}

// Example: item 0 of menu 1 is slot 1 + 2 + 0 = 3, the first help line of menu 2. The item is not
// checked against the menu's number of words, so one too high gives whatever a later slot holds.
std::string_view menu_help_line(int menu_id, int item) {
  const bool shares_next = menu_id == MENU_MAIN || menu_id == MENU_UTILITIES;
  return menu_slot(menu_id + (shares_next ? 2 : 1) + item);
}

// Example: "ExitCancelAbort" gives Exit at 0, Cancel at 4 and Abort at 10. The texts are views
// into the label, which must outlive the result; an empty label gives count 0, and entries from
// count on are not filled.
MenuItems cut_menu_label(std::string_view label) {
  MenuItems items;
  size_t start = 0;
  while (start < label.size() && start <= LAST_ITEM_START && items.count < MAX_MENU_ITEMS) {
    // The first character is taken without a test, so each round moves on by at least one and the
    // loop ends.
    size_t end = start + 1;
    while (end < label.size() && continues_item(label[end])) ++end;
    items.items[items.count++] = {static_cast<int>(start), label.substr(start, std::min(end - start, MAX_ITEM_LENGTH))};
    start = end;
  }
  return items;
}

// k must be 0 to 9; it is not checked.
const FunctionKeyTitle& fkey_title(int k) { return FKEY_TITLE_TABLE[k]; }

}  // namespace tolvek
