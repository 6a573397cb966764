// Stand-ins for the main menu, the record editor and the exit sequence
// until they land: enough
// to drive the spine end to end (Esc leaves, Enter opens the record screen).
#include <string>

#include "screen/drawing.h"
#include "screen/video.h"
#include "shell/exit_sequence.h"
#include "shell/main_menu.h"
#include "shell/record_screen.h"
#include "shell/workspace.h"

namespace tolvek {

void run_main_menu(ControlCode code) {
  clear_work_area();
  put_text(workspace.profile.module_title(), 0, 2, ENTRY_TITLE);
  put_text("MAIN MENU " + std::to_string(code), 0, 40, ENTRY_MESSAGE);
  for (;;) {
    const Key key = read_key();
    if (key.ch == 27) throw ProgramEnd{0};
    if (key.ch == 13) return;
  }
}

void edit_record(int) {
  clear_work_area();
  put_text("Record: " + std::to_string(record_screen.record), 0, 40, ENTRY_MESSAGE);
  for (;;) {
    const Key key = read_key();
    if (key.ch == 27) raise_code(CC_MAIN_MENU);
    if (key.scan == 81) jump_to_record(record_screen.record + 1);
  }
}

void exit_program() { throw ProgramEnd{0}; }

}  // namespace tolvek
