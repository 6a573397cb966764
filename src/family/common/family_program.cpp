/*
 * Runs one program of the family from its command line to its exit status. family_main deals with
 * help and wrong arguments before the terminal is touched, then run_family_program sets up the
 * shared screen state, calls the program's own run and clears up after it. The status line and the
 * help box read the program's texts through the pointer that start_run sets, so they need a run to
 * have started.
 */
#include "family/common/family_program.h"

#include <clocale>
#include <cstdio>

#include "dialog/line_editor.h"
#include "dialog/status_line.h"
#include "dialog/program_policy.h"
#include "family/common/family_workspace.h"
#include "family/common/shared_files.h"
#include "screen/drawing.h"
#include "screen/pc_keys.h"
#include "screen/screen_settings.h"
#include "screen/terminal/terminal_console.h"
#include "screen/video.h"

namespace tolvek::family {

namespace {

// Not owned, and not reset when a run ends, so the program must outlive its use.
const FamilyProgram* running = nullptr;

constexpr int FRAME_TEXT_COLUMN = FRAME_INSIDE_COLUMN + 2;
constexpr int KEYS_ROW = 23;
constexpr int KEYS_COLUMN = 2;

// A title or note in a border, a blank on either side, cut to the border's room.
void put_border_text(std::string_view text, int row) {
  // An empty text leaves the border unbroken instead of cutting two blanks into it.
  if (text.empty()) return;
  // Up to the blank and the last stroke before the corner.
  constexpr size_t ROOM = FRAME_INSIDE_COLUMN + FRAME_INSIDE_WIDTH - FRAME_TEXT_COLUMN - 3;
  put_text(" " + std::string(text.substr(0, ROOM)) + " ", row, FRAME_TEXT_COLUMN, ENTRY_MESSAGE);
}

// F1 to F10 end a menu or an edit at once and come back to the program,
// which shows its help for F1 and goes on where it was.
KeyUse take_function_key(Key key, KeyContext) {
  return key.ch == 0 && key.scan >= SCAN_F1 && key.scan <= SCAN_F10 ? KeyUse::leave : KeyUse::none;
}

// The console is attached before the screen is set up. Screen settings and editor state are reset
// before load_family_settings, so a run does not start with what an earlier one left in them.
void start_run(Console& console, const FamilyProgram& program) {
  running = &program;
  attach_console(console);
  screen_settings() = ScreenSettings{};
  reset_editor_state();
  install_program_policy({.take_key = take_function_key});
  load_family_settings();
  init_screen();
  reset_screen();
  open_run_log_entry(program.title);
}

}  // namespace

const FamilyProgram& current_program() { return *running; }

Outcome run_family_program(Console& console, const FamilyProgram& program, const Arguments& arguments) {
  start_run(console, program);
  Outcome outcome;
  try {
    program.run(arguments);
  } catch (const FamilyFailure& failure) {
    // The failure becomes status 1, and the clearing up below still runs.
    outcome = {1, failure.what()};
  }
  // The terminal is left blank, the shell's prompt at the top.
  select_full_screen();
  fill_window(' ', 0x07);
  set_cursor(0, 0);
  show_screen();
  close_run_log_entry();
  // The settings are saved after a failed run too, but a failure to save is reported only if the
  // run went well, so the first reason is kept.
  if (std::string reason = save_family_settings(); !reason.empty() && outcome.status == 0) {
    outcome = {1, std::move(reason)};
  }
  return outcome;
}

int family_main(int argc, char** argv, const FamilyProgram& program) {
  std::setlocale(LC_ALL, "");
  const Arguments arguments(argv + 1, argv + argc);
  const std::string usage = std::string(program.name) + (program.usage.empty() ? "" : " ") + std::string(program.usage);
  // Only as the sole argument; with others beside it, it goes to check_arguments.
  if (arguments == Arguments{"--help"}) {
    std::printf("usage: %s\n", usage.c_str());
    for (const std::string_view line : program.help) std::printf("%.*s\n", static_cast<int>(line.size()), line.data());
    return 0;
  }
  if (const std::string wrong = program.check_arguments(arguments); !wrong.empty()) {
    std::fprintf(stderr, "%s: %s\nusage: %s\n", program.name.data(), wrong.c_str(), usage.c_str());
    return 2;
  }
  // Declared outside the try block, so the workspace outlives the terminal.
  FamilyWorkspace workspace;
  const FamilyWorkspaceInUse in_use(workspace);
  Outcome outcome;
  try {
    TerminalConsole terminal;
    outcome = run_family_program(terminal, program, arguments);
  } catch (const TerminalUnavailable& error) {
    outcome = {1, error.what()};
  }
  // After the terminal is back in its normal modes, so the line stays readable.
  if (outcome.status != 0) std::fprintf(stderr, "%s: %s\n", program.name.data(), outcome.reason.c_str());
  return outcome.status;
}

void show_family_status(std::string_view hint, std::string_view message) {
  fill_span(0, 0, 79, ENTRY_TITLE);
  show_status_texts(running->title, hint, message);
}

// Ten help lines give a height of 14: two borders, a blank row inside each, and the text from top
// + 2 to top + 11. The box is not taken down afterwards.
void show_family_help() {
  const auto& lines = running->help;
  const int height = static_cast<int>(lines.size()) + 4;
  const int top = (SCREEN_ROWS - height) / 2;
  clear_window(top + 1, 3, height - 2, 74, ' ');
  draw_box(top, 2, 76, height);
  const std::string title = " " + std::string(running->title) + " Help ";
  put_text(title, top, 39 - static_cast<int>(title.size()) / 2, ENTRY_MESSAGE);
  int row = top + 2;
  for (const std::string_view line : lines) put_text(line, row++, 5, ENTRY_LABEL);
  put_text(" Press any key ", top + height - 1, 32, ENTRY_MESSAGE);
  read_key();
}

// The height counts both borders. The box is drawn before the title and note, which overwrite part
// of its strokes.
void draw_family_frame(int top, int height, std::string_view title, std::string_view note) {
  clear_window(top + 1, FRAME_INSIDE_COLUMN, height - 2, FRAME_INSIDE_WIDTH, ' ');
  draw_box(top, FRAME_INSIDE_COLUMN - 1, FRAME_INSIDE_WIDTH + 2, height);
  put_border_text(title, top);
  put_border_text(note, top + height - 1);
}

void show_family_keys(std::string_view keys) {
  fill_span(KEYS_ROW, 0, SCREEN_COLUMNS, ENTRY_MENU);
  put_text(keys.substr(0, SCREEN_COLUMNS - 2 * KEYS_COLUMN), KEYS_ROW, KEYS_COLUMN, ENTRY_MENU);
}

// An empty result means the arguments are accepted, which is how family_main reads
// check_arguments; only the first argument is named.
std::string no_arguments(const Arguments& arguments) {
  return arguments.empty() ? std::string() : "takes no arguments, was given \"" + arguments[0] + "\"";
}

}  // namespace tolvek::family
