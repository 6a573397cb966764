#include "records/replace_confirmation.h"

#include "dialog/menu.h"
#include "dialog/status_line.h"
#include "os/control_codes.h"
#include "os/directory.h"
#include "records/record_list.h"

namespace tolvek {

namespace {

enum ConfirmItem { CANCEL, PROCEED };
constexpr int16_t MESSAGE_CONFIRMATION_MENU = 30;

void ask(const std::string& path) {
  show_version_box(0);
  show_status(HINT_ESC_MAIN, MESSAGE_CONFIRMATION_MENU);
  if (run_menu(MENU_REPLACE_CONFIRM, path) != PROCEED) raise_code(CC_MAIN_MENU);
}

}  // namespace

void confirm_replacing(const std::string& path, const std::string& loaded) {
  std::string& cut = record_store.cut_collection;
  if (!cut.empty() && same_file(path, cut)) {
    ask(path);
    cut.clear();  // asked once: the user knows what the file holds now
    return;
  }
  if (regular_file_exists(path) && !same_file(path, loaded)) ask(path);
}

}  // namespace tolvek
