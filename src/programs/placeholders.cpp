// The launcher, the module utilities and the Alt-F keys come later; until
// then each shows where the user is and leaves with Esc.
#include <string>

#include "programs/alt_keys.h"
#include "programs/launcher.h"
#include "screen/drawing.h"
#include "screen/screen_settings.h"
#include "screen/video.h"
#include "shell/control_codes.h"

namespace tolvek {

namespace {

[[noreturn]] void placeholder_screen(const std::string& title) {
  clear_work_area();
  put_text(title, 12, 30, ENTRY_MESSAGE);
  for (;;) {
    if (read_key().ch == 27) raise_code(CC_MAIN_MENU);
  }
}

}  // namespace

void run_launcher(int mode) { placeholder_screen("LAUNCHER " + std::to_string(mode)); }
void run_utilities_menu(int mode) { placeholder_screen("UTILITIES " + std::to_string(mode)); }
void run_alt_key(int) { raise_code(CC_ALT_KEY_NOT_DEFINED); }
void edit_alt_key() { placeholder_screen("CUSTOM FUNCTION KEYS"); }

}  // namespace tolvek
