// The keystroke index against the program: every key of every screen of
// RIDUZO.EXE's table, pressed on that screen of the real program, does what
// its row says, and every row has such a check.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "dialog/line_editor.h"
#include "family/riduzo/key_index.h"
#include "os/module_profile.h"
#include "programs/command_runner.h"
#include "os/command_line.h"
#include "programs/programs_workspace.h"
#include "records/module_layout.h"
#include "records/record_list.h"
#include "screen/pc_keys.h"
#include "shell/session.h"
#include "support/collection.h"
#include "support/scenario.h"

namespace tolvek {
namespace {

using testing::collection;
using testing::RecordLines;
using testing::Scenario;

// The commands Tolvek hands to the shell, caught instead of run.
class CaughtCommands {
 public:
  // The runner is a hook shared by the whole process and the list is static, so what an earlier
  // run left is dropped before the hook goes in.
  CaughtCommands() {
    commands().clear();
    // The lambda needs no pointer to this object, because the list it fills is static. Returning 0
    // reports the command as having succeeded.
    programs_workspace().command_line_runner = [](const std::string& command, const std::vector<std::string>&) {
      commands().push_back(command);
      return 0;
    };
  }
  // Puts back run_command_line itself, not whatever was set before. If one of these objects ends
  // while another still has keys to play, the other's commands are really run, so lifetimes must
  // be kept apart or end together after the last run.
  ~CaughtCommands() { programs_workspace().command_line_runner = run_command_line; }
  static std::vector<std::string>& commands() {
    static std::vector<std::string> seen;
    return seen;
  }
  // Matches part anywhere in a command, so a program's name is found whatever path or arguments
  // stand around it.
  static bool ran(const std::string& part) {
    for (const std::string& c : commands()) {
      if (c.find(part) != std::string::npos) return true;
    }
    return false;
  }
};

// Five records, "Coin n" on the first line and "Year n" on the second.
std::string five_records() {
  std::vector<RecordLines> records;
  for (int i = 1; i <= 5; ++i) records.push_back({{0, "Coin " + std::to_string(i)}, {1, "Year " + std::to_string(i)}});
  return collection(records);
}

// A run of the program: on the record screen of five records, or at the
// main menu without records; `keys` first (by name, blank-separated).
struct Run {
  // The order of these two members matters: the hook is put in once the scenario exists, and taken
  // out before the scenario is destroyed.
  Scenario s;
  CaughtCommands commands;

  // The file and the keys must be in place before s.run(), which plays them. Returning *this lets
  // a check ask for the screen in the same expression, even of a temporary Run.
  Run& on_records(const std::string& keys) {
    s.write_file("COINS.TXT", five_records());
    s.keys(keys);
    s.run({"COINS.TXT"});
    return *this;
  }
  Run& at_main_menu(const std::string& keys) {
    s.keys(keys);
    s.run();
    return *this;
  }
  // Rows count from 0, so 24 is the bottom one. The text may stand anywhere in the row.
  bool shows(int row, const std::string& text) const { return s.row(row).find(text) != std::string::npos; }
  bool screen_shows(const std::string& text) const { return s.screen_text().find(text) != std::string::npos; }
};

// Records count from 1 here and from 0 in the store; lines count from 0 in both. The store is
// global and keeps the last run's records after its Run is gone, so a check may call
// position_after first and then read the lines it left.
std::string line_of(int32_t record, int line) {
  std::string text = record_store().records.line(record - 1, line);
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

// The first line of record 1 after `keys` and Enter on the record screen.
std::string edited(const std::string& keys) {
  // Typing starts on the first character of "Coin 1" and overtypes, so "Right x" gives "Cxin 1".
  // The added Enter ends the editing of the line before it is read back.
  Run r;
  r.on_records(keys + " Enter");
  return line_of(1, 0);
}

// The record and line shown after `keys` on the record screen.
std::pair<int32_t, int16_t> position_after(const std::string& keys) {
  // The record counts from 1 and the line from 0, so the start is {1, 0} and one Down gives {1,
  // 1}.
  Run r;
  r.on_records(keys);
  return {session().current_record, session().current_line};
}

// The record that Enter in the list opens after `keys` there.
int32_t listed_choice(const std::string& keys) {
  // The list opens with the current record marked, here record 1, so "Down" gives 2. The keys must
  // leave the list open, since the Enter added here makes the choice.
  Run r;
  r.on_records("A-l " + keys + " Enter");
  return session().current_record;
}

// The help line of the main menu's marked item after `keys`.
bool menu_marks(const std::string& keys, const std::string& help) {
  // Reading the help text shows which item is marked without choosing it. Wrapping shows too: "End
  // Right" must come back to "Make a New File", the item that Home marks.
  Run r;
  r.at_main_menu(keys);
  return r.shows(24, help);
}

// The file opened after `keys` in the file picker over F00.TXT to F29.TXT.
std::string picked(const std::string& keys, int files = 30) {
  Run r;
  // The leading zero keeps the order by name the same as the order by number. Thirty files fill
  // more than one column: Right from F00.TXT lands on F22.TXT, 22 names further on.
  for (int i = 0; i < files; ++i) r.s.write_file((i < 10 ? "F0" : "F") + std::to_string(i) + ".TXT", "");
  r.at_main_menu("o " + keys);
  // Without a slash rfind gives npos, and npos + 1 is 0, so the whole path is taken as the name.
  return session().current_path.substr(session().current_path.rfind('/') + 1);
}

// Where the column of position i of the first record line is a tab stop.
bool at_tab_stop(size_t i) { return (module_layout().field_value_column[0] + static_cast<int>(i)) % 8 == 0; }

bool alt_f1_runs(bool records) {
  Run r;
  // This step takes its place in the key sequence, ahead of A-F1, so the command is set while the
  // program is already running.
  r.s.then([] { module_profile().set_alt_command(0, "echo alt one"); });
  if (records) {
    // On the record screen A-F1 waits for one more key, and p goes on to run the command. At the
    // main menu A-F1 runs it at once.
    r.on_records("A-F1 p");
  } else {
    r.at_main_menu("A-F1");
  }
  return CaughtCommands::ran("echo alt one");
}

// A function key does the same at the main menu and on the record screen.
bool starts_everywhere(const std::string& key, const std::string& program) {
  for (const bool records : {false, true}) {
    // A new Run for each round empties the list of caught commands. With one Run for both, a
    // command started from the menu would also pass for the record screen.
    Run r;
    if (records) {
      r.on_records(key);
    } else {
      r.at_main_menu(key);
    }
    if (!CaughtCommands::ran(program)) return false;
  }
  return true;
}
bool shows_everywhere(const std::string& key, int row, const std::string& text) {
  Run menu, record;
  // Each Run keeps its own screen, so the two can exist side by side. The record screen is not
  // tried once the menu has failed.
  return menu.at_main_menu(key).shows(row, text) && record.on_records(key).shows(row, text);
}

using Check = std::function<bool()>;

// The outer name is the screen's and the inner one the key's, both spelled exactly as in
// family::key_index(), because the tests below match them as text. The checks play no keys until
// they are called. A key entered twice under one screen would lose its second check silently,
// since a map keeps the first of two equal keys.
const std::map<std::string, std::map<std::string, Check>>& checks() {
  static const std::map<std::string, std::map<std::string, Check>> all = {
      {"Everywhere",
       {
           {"F1", [] { return shows_everywhere("F1", 0, "HELP MENU"); }},
           {"F2", [] { return starts_everywhere("F2", "QOSTEM"); }},
           {"F3", [] { return shows_everywhere("F3", 23, "Keystrokes"); }},
           {"F4", [] { return starts_everywhere("F4", "QOMACS"); }},
           {"F5", [] { return shows_everywhere("F5", 0, "RUNTIME STATUS"); }},
           {"F6", [] { return starts_everywhere("F6", "QOVIEW"); }},
           {"F7", [] { return starts_everywhere("F7", "QOMATH"); }},
           {"F8", [] { return starts_everywhere("F8", "QODISK"); }},
           {"F9", [] { return starts_everywhere("F9", "QOTIME"); }},
           {"F10", [] { return shows_everywhere("F10", 23, "DOS command") && starts_everywhere("F10 Enter", "QOGATE"); }},
           {"S-F1",
            [] {
              Run r;
              // Stop 8 is there by default, so it is cleared first; otherwise the check would pass
              // even if S-F1 did nothing. A stop that is set reads as its own column, a cleared
              // one as 0.
              r.s.then([] { module_profile().set_tab_stop(8, 0); });
              r.on_records("S-F1");
              return r.shows(0, "Tab-Keys Reset") && module_profile().tab_stop(8) == 8;
            }},
           {"S-F2", [] { return shows_everywhere("S-F2", 23, "Set Desired Tab Stops"); }},
           {"S-F3", [] { return shows_everywhere("S-F3", 0, "CUSTOM FUNCTION KEYS"); }},
           {"S-F5", [] { return shows_everywhere("S-F5", 0, "Press <F4> to Load Macros"); }},
           {"S-F7",
            [] {
              // S-F7 writes the screen to a file, so the proof is that text from the record shown
              // turns up in QOSNAP.HLP.
              Run r;
              r.on_records("S-F7");
              return r.s.read_file("QOSNAP.HLP").find("Coin 1") != std::string::npos;
            }},
       }},
      {"Menus",
       {
           {"Right", [] { return menu_marks("Right", "Open an Existing File") && menu_marks("End Right", "Make a New File") &&
                                 menu_marks("Tab", "Open an Existing File") && menu_marks("Space", "Open an Existing File"); }},
           {"Down", [] { return menu_marks("Down", "Open an Existing File") && menu_marks("End Down", "Make a New File"); }},
           {"Left", [] { return menu_marks("Left", "Utilities Menu") && menu_marks("End Left", "Quit") &&
                                menu_marks("S-Tab", "Utilities Menu"); }},
           {"Up", [] { return menu_marks("Up", "Make a New File") && menu_marks("End Up", "Quit"); }},
           {"Home", [] { return menu_marks("End Home", "Make a New File"); }},
           {"End", [] { return menu_marks("End", "Utilities Menu"); }},
           {"Enter", [] { Run r; return r.at_main_menu("Right Right Enter").shows(0, "DIRECTORY MENU"); }},
           {"h", [] { Run r; return r.at_main_menu("h").shows(0, "HELP MENU"); }},
           {"Esc", [] { Run a, b; return a.at_main_menu("p Esc").shows(0, "MAIN MENU") &&
                                         b.at_main_menu("p /").shows(0, "MAIN MENU"); }},
           {"S-F4", [] { Run r; return r.at_main_menu("S-F4").shows(0, "CUSTOM FUNCTION KEYS"); }},
           {"A-F1", [] { return alt_f1_runs(false); }},
           {"C-F3", [] { return position_after("PgDn Esc C-F3") == std::pair<int32_t, int16_t>{2, 0} &&
                                Run().on_records("PgDn Esc C-F3").shows(0, "Record"); }},
       }},
      {"Record screen",
       {
           {"Down", [] { return position_after("Down") == std::pair<int32_t, int16_t>{1, 1} &&
                                position_after("Enter") == std::pair<int32_t, int16_t>{1, 1} &&
                                position_after("C-F9 Down").first == 2; }},
           {"Up", [] { return position_after("Down Up") == std::pair<int32_t, int16_t>{1, 0} &&
                              position_after("PgDn Up") == std::pair<int32_t, int16_t>{1, 17}; }},
           {"PgDn", [] { return position_after("PgDn").first == 2 &&
                                position_after("C-F10 PgDn").first == 6 && line_of(6, 0).empty(); }},
           {"PgUp", [] { return position_after("PgDn PgDn PgUp").first == 2; }},
           {"C-F1", [] { return position_after("PgDn PgDn C-F1").first == 1; }},
           {"C-F2", [] { return position_after("Down Down C-F2") == std::pair<int32_t, int16_t>{1, 0}; }},
           {"C-F3", [] { Run r; r.on_records("Down S-F10 C-F3");
                         return r.screen_shows("Coin 1") && session().current_line == 1; }},
           {"C-F4", [] { position_after("C-F4"); return line_of(1, 0) == "Coin 2"; }},
           {"C-F5", [] { const auto at = position_after("PgDn C-F5");
                         // The copy of record 2 is expected as record 7, although only five were
                         // loaded. Both the position and the text are checked, so landing on
                         // another record does not pass.
                         return at.first == 7 && line_of(7, 0) == "Coin 2"; }},
           {"C-F6", [] { return position_after("C-F6 4 Enter").first == 4; }},
           {"C-F7", [] { return position_after("C-F7 Y e a r Space 3 Enter") == std::pair<int32_t, int16_t>{3, 1} &&
                                position_after("C-F7 c o i n Enter").first == 1; }},
           {"C-F8", [] { return position_after("C-F7 C o i n Enter C-F8").first == 2; }},
           {"C-F9", [] { return position_after("C-F9") == std::pair<int32_t, int16_t>{1, 17}; }},
           {"C-F10", [] { return position_after("C-F10").first == 5; }},
           {"S-F8", [] { position_after("S-F8"); return line_of(1, 0).empty() && line_of(1, 1).empty(); }},
           {"C-Home", [] { position_after("C-Home"); return line_of(1, 0).empty() && line_of(1, 1) == "Coin 1" &&
                                                            line_of(1, 2) == "Year 1"; }},
           {"C-End", [] { position_after("C-End"); return line_of(1, 0) == "Year 1" && line_of(1, 1).empty(); }},
           {"C-PgDn", [] { Run r; return r.on_records("C-PgDn").shows(23, "Goto") && r.shows(23, "Erase"); }},
           {"A-F1", [] { return alt_f1_runs(true); }},
           {"Esc", [] { Run r; return r.on_records("Esc").shows(0, "MAIN MENU"); }},
       }},
      {"Summary",
       {
           {"A-s", [] {
             // This temporary Run ends with the statement, before f12 is made. The other way
             // round, its destructor would take out the hook that f12 relies on.
             const bool alt = Run().on_records("A-s").shows(3, "Records: 5");
             Run f12;
             // F12 goes straight into the console's queue as a scan code with character 0, before
             // the run starts. The empty key list below adds nothing to it.
             f12.s.console().push_key({0, SCAN_F12});
             return alt && f12.on_records("").shows(0, "SUMMARY");
           }},
           {"PgDn", [] { Run r; return r.on_records("A-s PgDn").shows(24, "Page 2 of 2"); }},
           {"PgUp", [] { Run r; return r.on_records("A-s End PgUp").shows(24, "Page 1 of 2"); }},
           {"Home", [] { Run r; return r.on_records("A-s End Home").shows(24, "Page 1 of 2"); }},
           {"End", [] { Run r; return r.on_records("A-s End PgDn").shows(24, "Page 2 of 2"); }},
           {"F1", [] { Run r; return r.on_records("A-s F1").screen_shows("Summary Help"); }},
           {"Esc", [] { return position_after("PgDn Down A-s PgDn Esc") == std::pair<int32_t, int16_t>{2, 1} &&
                               Run().on_records("PgDn A-s Esc").shows(0, "Record: 2"); }},
       }},
      {"Record list",
       {
           {"A-l", [] { Run r; return r.on_records("PgDn A-l").shows(0, "LIST  5 of 5") && r.shows(5, "Coin 2"); }},
           {"Down", [] { return listed_choice("Down") == 2; }},
           {"Up", [] { return listed_choice("End Up") == 4; }},
           {"PgDn", [] { return listed_choice("PgDn") == 5; }},
           {"PgUp", [] { return listed_choice("End PgUp") == 1; }},
           {"Home", [] { return listed_choice("End Home") == 1; }},
           {"End", [] { return listed_choice("End") == 5; }},
           {"Enter", [] { Run r; return !r.on_records("A-l Down Down Enter").shows(0, "LIST") &&
                                        session().current_record == 3; }},
           {"Esc", [] { Run r; return !r.on_records("PgDn A-l Down Esc").shows(0, "LIST") &&
                                      session().current_record == 2; }},
           {"3", [] { Run r; return r.on_records("A-l 3").shows(0, "1 of 5") && r.shows(4, "Coin 3"); }},
           {"BS", [] { Run r; return r.on_records("A-l 3 4 BS").shows(0, "1 of 5") && r.shows(4, "Coin 3"); }},
           {"S-F10", [] { Run r; return r.on_records("A-l 3 S-F10").shows(0, "5 of 5"); }},
           // The highlight stays on its record when the order changes.
           {"Tab", [] { return listed_choice("Tab C-o C-o Home") == 5 && listed_choice("Right C-o C-o Home") == 5; }},
           {"S-Tab", [] { return listed_choice("S-Tab C-o C-o Home") == 5 && listed_choice("Left C-o C-o Home") == 5; }},
           {"C-o", [] { return listed_choice("C-o C-o Home") == 5 && listed_choice("End C-o Home") == 1; }},
           // From Market Value (line 6) round to Year Issued (line 1).
           {"Ins", [] { Run r; r.on_records("A-l Ins Ins Ins Ins Ins Ins Ins Ins Ins Ins Ins Ins Ins");
                        return r.s.row(4).substr(63, 6) == "Year 1"; }},
           {"Del", [] { Run r; r.on_records("A-l Del Del Del Del Del"); return r.s.row(4).substr(63, 6) == "Year 1"; }},
           {"C-r", [] { Run r; r.on_records("A-l C-o C-o C-r Right Enter"); return line_of(1, 0) == "Coin 5"; }},
           {"F1", [] { Run r; return r.on_records("A-l F1").screen_shows("The list of records"); }},
       }},
      {"Line editing",
       {
           {"Left", [] { return edited("End Left x") == "Coin x"; }},
           {"Right", [] { return edited("Right x") == "Cxin 1" && edited("End Right Right x") == "Coin 1  x"; }},
           {"Home", [] { return edited("End Home x") == "xoin 1"; }},
           {"End", [] { return edited("End x") == "Coin 1x"; }},
           {"Del", [] { return edited("Del") == "oin 1"; }},
           {"BS", [] { return edited("End BS") == "Coin " && edited("Right Right BS") == "Co n 1" &&
                              edited("Right Right BS x") == "Cx n 1"; }},
           {"Ins", [] { return edited("Ins x") == "xCoin 1" && edited("Ins Ins x") == "xoin 1"; }},
           {"Tab", [] {
              // The x marks where the cursor stood after Tab. at_tab_stop adds the column where
              // the field starts: were that 10, position 6 would be column 16, a multiple of 8 and
              // so a stop.
              const std::string line = edited("Tab x");
              return line.find('x') != std::string::npos && line.find('x') > 0 && at_tab_stop(line.find('x'));
            }},
           {"S-Tab", [] {
              // End puts the cursor at position 6, just after "Coin 1". Two Tabs and one S-Tab
              // should leave it one stop further on, so x must lie past 6 but short of where two
              // Tabs alone put it.
              const std::string ahead = edited("End Tab Tab x");
              const std::string line = edited("End Tab Tab S-Tab x");
              const size_t x = line.find('x');
              return x != std::string::npos && x < ahead.find('x') && x > 6 && at_tab_stop(x);
            }},
           {"S-F6", [] {
              // From position 1 to the end the line turns to blanks, and these are kept, not
              // trimmed: the line starts with C, is longer than the six characters of "Coin 1",
              // and holds nothing but blanks after the C.
              const std::string line = edited("Right S-F6");
              return line.size() > 6 && line.starts_with("C") && line.find_first_not_of(' ', 1) == std::string::npos;
            }},
           {"S-F9", [] { return edited("Right Right S-F9") == "Co"; }},
           {"S-F10", [] { return edited("S-F10").empty(); }},
           {"C-a", [] {
              Run r;
              // The text of this file is typed over the line. Its five letters replace "Coin " at
              // positions 0 to 4, and the 1 at position 5 stays, which gives "hello1". The line
              // ending does not get into the record.
              r.s.write_file("QOMACT.HLP", "hello\r\n");
              r.on_records("C-a Enter");
              return line_of(1, 0) == "hello1";
            }},
           {"\\", [] {
              // S-F10 empties the line first, so dashes are all it may hold afterwards. More than
              // ten of them from a single "-" shows that the backslash made the key repeat.
              const std::string line = edited("S-F10 \\ -");
              return line.size() > 10 && line.find_first_not_of('-') == std::string::npos;
            }},
           {"C-z", [] {
              // C-F4 deletes record 1, so "Coin 2" moves up to its place, and C-z must bring "Coin
              // 1" back.
              position_after("C-F4 C-z");
              // This has to be read before the next run, which loads the store afresh.
              const bool undone = line_of(1, 0) == "Coin 1";
              position_after("C-F4 C-z C-y");
              return undone && line_of(1, 0) == "Coin 2";
            }},
       }},
      {"Prompts",
       {
           {"Enter", [] { return position_after("C-F6 3 Enter").first == 3; }},
           {"Esc", [] { Run r; r.on_records("PgDn C-F6 4 Esc");
                        // Esc in the prompt drops the 4 already typed and goes on to the main
                        // menu, not back to the record. The current record stays 2.
                        return r.shows(0, "MAIN MENU") && session().current_record == 2; }},
           // 23 is past the last of five records, and stays offered.
           {"4", [] { return position_after("C-F6 2 3 Enter C-F6 4 Enter").first == 4; }},
           {"End", [] { return position_after("C-F7 Y e a r Enter C-F7 End Space 3 Enter") ==
                               std::pair<int32_t, int16_t>{3, 1}; }},
       }},
      {"File picker",
       {
           {"Down", [] { return picked("Down Enter") == "F01.TXT" && picked("Space Enter") == "F01.TXT" &&
                                picked("End Down Enter") == "F00.TXT"; }},
           {"Up", [] { return picked("Down Down Up Enter") == "F01.TXT" && picked("Up Enter") == "F00.TXT"; }},
           {"Right", [] { return picked("Right Enter") == "F22.TXT" && picked("Tab Enter") == "F22.TXT"; }},
           {"Left", [] { return picked("Right Left Enter") == "F00.TXT" && picked("Tab S-Tab Enter") == "F00.TXT"; }},
           {"Home", [] { return picked("End Home Enter") == "F00.TXT"; }},
           {"End", [] { return picked("End Enter") == "TOLVEK.QOB"; }},  // the settings files are listed too
           {"Enter", [] { return picked("Enter") == "F00.TXT"; }},
           {"F7", [] {
              // The second page holds what the first could not.
              Run r;
              // 140 names are more than one page of the picker holds, which is what makes it offer
              // F7.
              for (int i = 0; i < 140; ++i) r.s.write_file("F" + std::to_string(i) + ".TXT", "");
              std::string first_page;
              // The screen is taken between "o" and F7, while the first page is still up.
              // first_page is filled by reference during s.run(), so it has no content until that
              // returns.
              r.s.keys("o").then([&] { first_page = r.s.screen_text(); }).keys("F7 End Enter");
              r.s.run();
              const std::string name = session().current_path.substr(session().current_path.rfind('/') + 1);
              // The name picked at the end of the second page must not occur on the first, or F7
              // would not have turned the page. The .TXT ending tells it from the settings files,
              // which the picker lists as well.
              return first_page.find("<F7>=More") != std::string::npos && first_page.find(name) == std::string::npos &&
                     name.ends_with(".TXT");
            }},
           {"Esc", [] {
              // Esc and / must both lead back to the menu. Each gets its own Run, because the
              // first key already leaves the picker.
              Run a, b;
              a.at_main_menu("o Esc");
              b.at_main_menu("o /");
              return a.shows(0, "MAIN MENU") && b.shows(0, "MAIN MENU");
            }},
       }},
      {"Tab ruler",
       {
           {"T", [] { Run r; r.on_records("S-F2 Right Right Right Right Right T Enter");
                      // The ruler starts at column 0, so five Rights reach column 5. T sets a stop
                      // there and Enter keeps it, while the stop at 8 must not be lost.
                      return module_profile().tab_stop(5) == 5 && module_profile().tab_stop(8) == 8; }},
           {"Space", [] { Run r; r.on_records("S-F2 Right Right Right Right Right Right Right Right Space Enter");
                          // Eight Rights reach the stop at 8, and Space clears it. The stop at 16
                          // shows that no other one went with it.
                          return module_profile().tab_stop(8) == 0 && module_profile().tab_stop(16) == 16; }},
           {"Enter", [] { Run r; r.on_records("S-F2 Enter");
                          // Enter with nothing changed still reports the reset, and the stops stay
                          // as they were.
                          return r.shows(0, "Tab-Keys Reset") && module_profile().tab_stop(8) == 8; }},
           {"Esc", [] { Run r; r.on_records("S-F2 Right Right Right Right Right T Esc");
                        // The same keys as for T but with Esc at the end: the new stop at 5 is
                        // dropped, and no reset is reported.
                        return module_profile().tab_stop(5) == 0 && !r.shows(0, "Tab-Keys Reset"); }},
       }},
  };
  return all;
}

TEST(KeystrokeIndex, EveryKeyDoesWhatItsRowSays) {
  for (const family::KeyScreen& screen : family::key_index()) {
    const auto screen_checks = checks().find(std::string(screen.name));
    // This has to be an ASSERT, because the iterator is used below. A screen without checks
    // therefore ends the test, and the screens after it are not tried.
    ASSERT_NE(screen_checks, checks().end()) << "no checks for the screen " << screen.name;
    for (const family::IndexedKey& key : screen.keys) {
      const auto check = screen_checks->second.find(std::string(key.key));
      if (check == screen_checks->second.end()) {
        // A missing key, unlike a missing screen, is reported and passed over, so one run lists
        // every such key of the screen.
        ADD_FAILURE() << screen.name << ": no check for " << key.key;
        continue;
      }
      // The check plays its own runs here. The message joins the key's label and its row's text
      // into a sentence that says what failed.
      EXPECT_TRUE(check->second()) << screen.name << ": " << family::key_label(key) << " does not " << key.does;
    }
  }
}

// A check left without its row would be a key the index no longer shows.
TEST(KeystrokeIndex, EveryCheckedKeyIsInTheIndex) {
  // The test above goes from the index to the checks and cannot notice a check that has no row, so
  // this one goes the other way.
  for (const auto& screen_entry : checks()) {
    const std::string& screen_name = screen_entry.first;
    const auto& index = family::key_index();
    const auto screen = std::find_if(index.begin(), index.end(),
                                     [&](const family::KeyScreen& s) { return s.name == screen_name; });
    // screen is dereferenced in the loop below, so an unknown name must stop the test here.
    ASSERT_NE(screen, index.end()) << screen_name;
    for (const auto& check : screen_entry.second) {
      const auto& key = check.first;
      // Only the key field is compared, not the label, so a row that shows several keys is found
      // by its first field alone.
      const bool listed = std::any_of(screen->keys.begin(), screen->keys.end(),
                                      [&](const family::IndexedKey& k) { return k.key == key; });
      EXPECT_TRUE(listed) << screen_name << ": " << key << " is checked but not in the index";
    }
  }
}

TEST(KeystrokeIndex, KeysReadAsAPersonWritesThem) {
  struct Case {
    family::IndexedKey key;
    const char* label;
  };
  // A prefix C-, S- or A- is spelled out, and a single letter after it becomes a capital: "C-a"
  // gives "Ctrl-A". "PgDn" stays as it is. A third field, where there is one, is taken as the
  // label unchanged.
  for (const Case& c : {Case{{"C-F7", ""}, "Ctrl-F7"}, Case{{"S-Tab", ""}, "Shift-Tab"}, Case{{"A-F1", ""}, "Alt-F1"},
                        Case{{"C-a", ""}, "Ctrl-A"}, Case{{"BS", ""}, "Backspace"}, Case{{"PgDn", ""}, "PgDn"},
                        Case{{"Down", "", "Down, Space"}, "Down, Space"}}) {
    EXPECT_EQ(family::key_label(c.key), c.label);
  }
}

}  // namespace
}  // namespace tolvek
