#include "records/replace_confirmation.h"

#include "dialog/menu.h"
#include "dialog/status_line.h"
#include "os/control_codes.h"
#include "os/directory.h"
#include "records/record_file.h"
#include "records/record_list.h"

namespace tolvek {

namespace {

enum ConfirmItem { CANCEL, PROCEED };
constexpr std::string_view REPLACE_CHANGED = "Replace @ (changed on disk) With the Records in Memory";

void ask(MessageId message, const Menu& menu) {
  show_version_box(0);
  show_status(HINT_ESC_MAIN, message);
  if (run_menu(MENU_REPLACE_CONFIRM, menu) != PROCEED) go_to(Destination::main_menu);
}

void ask(const std::string& path) { ask(MessageId::confirmation_menu, table_menu(MENU_REPLACE_CONFIRM, path)); }

// Someone else has rewritten, replaced or deleted the file since the records
// came from it or went to it: a save now would lose what they did.
void ask_changed_on_disk(const std::string& path) {
  Menu menu = table_menu(MENU_REPLACE_CONFIRM, path);
  menu.help_lines[PROCEED] = REPLACE_CHANGED;
  ask(MessageId::file_changed_on_disk, menu);
}

}  // namespace

void confirm_replacing(const std::string& path, const std::string& loaded) {
  std::string& cut = record_store.cut_collection;
  if (changed_on_disk(path)) {
    ask_changed_on_disk(path);
    // What the cut file held is gone: the user has chosen to replace it.
    if (!cut.empty() && same_file(path, cut)) cut.clear();
    return;
  }
  if (!cut.empty() && same_file(path, cut)) {
    ask(path);
    cut.clear();  // asked once: the user knows what the file holds now
    return;
  }
  if (regular_file_exists(path) && !same_file(path, loaded)) ask(path);
}

}  // namespace tolvek
