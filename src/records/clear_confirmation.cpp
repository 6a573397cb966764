/*
 * Draws the version box and the status hint before running the menu; any result but PROCEED, 1,
 * declines.
 */
#include "records/clear_confirmation.h"

#include "dialog/menu.h"
#include "dialog/status_line.h"
#include "dialog/version_box.h"

namespace tolvek {

namespace {

enum ConfirmItem { CANCEL, PROCEED };

}  // namespace

bool confirm_clear_records() {
  show_version_box(0);
  show_status(HINT_ESC_MAIN, MessageId::confirmation_menu);
  return run_menu(MENU_CLEAR_CONFIRM) == PROCEED;
}

}  // namespace tolvek
