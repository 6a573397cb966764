/*
 * Gathers the texts of four key-map pages and puts them in order. read_key_sources does the file
 * reading and notes what it found; key_pages only arranges the result. A missing file therefore
 * does not stop the display: its page gives the path as not found. The other two pages are built
 * from tables in the program and carry no source.
 */
#include "family/qokeys/key_pages.h"

#include "dialog/menu_table.h"
#include "family/common/shared_files.h"
#include "os/block_file.h"
#include "os/module_profile.h"

namespace tolvek::family {

namespace {

const std::vector<KeyLine> MODULE_KEYS = {
    {"Shift-F1", "Reset the tab stops"},
    {"Shift-F2", "Set the tab stops on a ruler"},
    {"Shift-F3", "Show the Alt-F key map"},
    {"Shift-F4", "Enter an Alt-F command (in menus)"},
    {"Shift-F5", "Show the Ctrl-key map"},
    {"Shift-F6", "Blank the line from the cursor to its end"},
    {"Shift-F7", "Add a snapshot of the screen to QOSNAP.HLP"},
    {"Shift-F8", "Erase the record (record screen)"},
    {"Shift-F9", "Delete from the cursor to the end of the line"},
    {"Shift-F10", "Clear the line"},
    {"Ctrl-F1", "First record"},
    {"Ctrl-F2", "First line of the record"},
    {"Ctrl-F3", "Repaint the record; from a menu, back to the record"},
    {"Ctrl-F4", "Delete the record"},
    {"Ctrl-F5", "Copy the record"},
    {"Ctrl-F6", "Go to a record by number"},
    {"Ctrl-F7", "Find a text"},
    {"Ctrl-F8", "Find it again"},
    {"Ctrl-F9", "Last line of the record"},
    {"Ctrl-F10", "Last record"},
};

// The program each of F2 to F10 starts, beside the title of its item.
constexpr const char* FAMILY_PROGRAMS[] = {"QOSTEM", "RODEZE", "QOMACS", "", "QOVIEW",
                                           "QOMATH", "QODISK", "QOTIME", "QOGATE"};

std::vector<KeyLine> family_keys() {
  std::vector<KeyLine> lines = {{"F1", "Help menu (in Tolvek); the program's own help elsewhere"}};
  // k = 0 would be F1, which has its own line above, and the program names begin at F2, hence k -
  // 1: k = 1 is F2 with QOSTEM. F5 has an empty name, so its title stands alone.
  for (int k = 1; k < FUNCTION_KEY_TITLES; ++k) {
    std::string use(fkey_title(k).title);
    // Pads the title to 26 columns: one of 10 characters gets 16 blanks. A title must not be
    // longer than 26, as the difference is unsigned.
    if (*FAMILY_PROGRAMS[k - 1] != '\0') use += std::string(26 - use.size(), ' ') + FAMILY_PROGRAMS[k - 1];
    lines.push_back({"F" + std::to_string(k + 1), use});
  }
  lines.push_back({"Esc", "Leave a program, back to the menu it came from"});
  return lines;
}

std::string not_found(const std::string& path) { return path + " (not found)"; }

}  // namespace

KeySources read_key_sources() {
  KeySources s;
  s.profile_path = shared_file_path("TOLVEK_QOB", "TOLVEK.QOB");
  ModuleProfile profile;
  auto& block = profile.bytes();
  // A file shorter than the block counts as not found, and nothing from it is shown.
  s.profile_found = read_block_file(s.profile_path, block.data(), block.size()) == block.size();
  for (int k = 0; k < 10; ++k) {
    const std::string key = "Alt-F" + std::to_string(k + 1);
    // Ten lines come out in either case. A dash marks a key with neither command nor description,
    // or every key when the profile was not found.
    if (!s.profile_found || (profile.alt_command(k).empty() && profile.alt_description(k).empty())) {
      s.alt_keys.push_back({key, "-"});
    } else {
      // Cut to 28 and padded to 30, so at least two blanks part the description from the command.
      std::string description = profile.alt_description(k).substr(0, 28);
      description.resize(30, ' ');
      s.alt_keys.push_back({key, description + profile.alt_command(k)});
    }
  }
  s.macro_path = shared_file_path("QOMACT_HLP", "QOMACT.HLP");
  s.macros_found = read_ctrl_macros(s.macro_path, s.macros);
  return s;
}

std::vector<KeyPage> key_pages(const KeySources& sources, bool module_first) {
  KeyPage module = {"TOLVEK SHIFT-F AND CTRL-F KEYS", "", MODULE_KEYS};
  KeyPage alt = {"TOLVEK ALT-F COMMANDS",
                 sources.profile_found ? sources.profile_path : not_found(sources.profile_path), sources.alt_keys};
  KeyPage family = {"FAMILY FUNCTION KEYS", "", family_keys()};
  KeyPage ctrl = {"CTRL-KEY TEXTS", sources.macros_found ? sources.macro_path : not_found(sources.macro_path), {}};
  // Macros and letters are paired by position, so CTRL_MACRO_LETTERS needs a letter for each
  // macro. A macro of one blank is shown as an empty text.
  for (size_t i = 0; i < sources.macros.size(); ++i) {
    const std::string& text = sources.macros[i];
    ctrl.lines.push_back({"Ctrl-" + std::string(1, CTRL_MACRO_LETTERS[i]), text == " " ? "" : text});
  }
  if (module_first) return {module, alt, family, ctrl};
  return {family, ctrl, module, alt};
}

}  // namespace tolvek::family
