/*
 * Runs a three-item menu bar and turns its result into a LeaveChoice; leaving it by a key instead
 * of an item counts as going on.
 */
#include "family/common/leave_question.h"

#include <string>

#include "dialog/menu.h"
#include "family/common/family_program.h"
#include "screen/pc_keys.h"

namespace tolvek::family {

LeaveChoice ask_before_leaving(std::string_view what) {
  const std::string save = "Save the changes to " + std::string(what) + " and leave";
  Menu menu;
  menu.label = "SaveDiscardContinue";
  menu.help_lines = {save, "Leave without saving the changes", "Go on editing"};
  menu.keeps_screen = true;
  const MenuResult result = run_menu_bar(menu);
  if (result.kind == MenuResult::Kind::key && result.key == Key{0, SCAN_F1}) show_family_help();
  if (result.kind != MenuResult::Kind::item) return LeaveChoice::go_on;
  // The items stand in the enum's order (0 save, 1 discard, 2 go_on), so the two must change
  // together.
  return static_cast<LeaveChoice>(result.item);
}

}  // namespace tolvek::family
