#include "records/replace_confirmation.h"

#include "dialog/menu.h"
#include "dialog/status_line.h"
#include "dialog/version_box.h"
#include "os/directory.h"
#include "records/record_file.h"
#include "records/record_list.h"

namespace tolvek {

namespace {

enum ConfirmItem { CANCEL, PROCEED };
constexpr std::string_view REPLACE_CHANGED = "Replace @ (changed on disk) With the Records in Memory";

bool ask(MessageId message, const Menu& menu) {
  show_version_box(0);
  show_status(HINT_ESC_MAIN, message);
  return run_menu(MENU_REPLACE_CONFIRM, menu) == PROCEED;
}

bool ask(const std::string& path) { return ask(MessageId::confirmation_menu, table_menu(MENU_REPLACE_CONFIRM, path)); }

// Someone else has rewritten, replaced or deleted the file since the records
// came from it or went to it: a save now would lose what they did.
bool ask_changed_on_disk(const std::string& path) {
  Menu menu = table_menu(MENU_REPLACE_CONFIRM, path);
  menu.help_lines[PROCEED] = REPLACE_CHANGED;
  return ask(MessageId::file_changed_on_disk, menu);
}

}  // namespace

bool confirm_replacing(const std::string& path, const std::string& loaded) {
  std::string& cut = record_store().cut_collection;
  if (changed_on_disk(path)) {
    if (!ask_changed_on_disk(path)) return false;
    // What the cut file held is gone: the user has chosen to replace it.
    if (!cut.empty() && same_file(path, cut)) cut.clear();
    return true;
  }
  if (!cut.empty() && same_file(path, cut)) {
    if (!ask(path)) return false;
    cut.clear();  // asked once: the user knows what the file holds now
    return true;
  }
  return !regular_file_exists(path) || same_file(path, loaded) || ask(path);
}

}  // namespace tolvek
