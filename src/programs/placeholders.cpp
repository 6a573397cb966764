// The launcher, the module utilities and the Alt-F keys come later; until
// then each says where the user is, over the screen it was reached from,
// and leaves with Esc.
#include "dialog/status_line.h"
#include "os/control_codes.h"
#include "programs/alt_keys.h"
#include "programs/launcher.h"
#include "screen/video.h"

namespace tolvek {

namespace {

constexpr int16_t MESSAGE_HELP_MENU = 4;
constexpr int16_t MESSAGE_UTILITIES_MENU = 21;
constexpr int16_t MESSAGE_CUSTOM_FUNCTION_KEYS = 10;

[[noreturn]] void wait_for_esc() {
  for (;;) {
    if (read_key().ch == 27) raise_code(CC_MAIN_MENU);
  }
}

}  // namespace

void run_launcher(int mode) {
  // Mode -1 keeps what is on the screen (the key maps, the run log).
  if (mode != -1) show_status(HINT_ESC_MAIN, MESSAGE_HELP_MENU);
  wait_for_esc();
}

void run_utilities_menu(int) {
  show_status(HINT_ESC_MAIN, MESSAGE_UTILITIES_MENU);
  wait_for_esc();
}

void run_alt_key(int) { raise_code(CC_ALT_KEY_NOT_DEFINED); }

void edit_alt_key() {
  show_status(HINT_ESC_UTILITIES, MESSAGE_CUSTOM_FUNCTION_KEYS);
  wait_for_esc();
}

}  // namespace tolvek
