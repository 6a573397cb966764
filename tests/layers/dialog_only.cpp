// A program of the family's kind: it links the screen, dialog and OS layers
// and nothing of Tolvek's shell, draws a box and runs a menu of its own on
// the in-memory console. It fails to link if those layers call upwards.
#include <cstdio>
#include <string>

#include "dialog/dialog_workspace.h"
#include "dialog/menu.h"
#include "os/os_workspace.h"
#include "os/part_in_use.h"
#include "screen/drawing.h"
#include "screen/memory_console.h"
#include "screen/pc_keys.h"
#include "screen/screen_settings.h"
#include "screen/screen_workspace.h"
#include "screen/video.h"

namespace {

// Puts the three workspaces in use, attaches an in-memory console, draws a box and runs one menu
// twice on keys queued beforehand. Only then does it compare the menu results and the shown grid
// with what is expected. The first mismatch is printed and makes the exit status 1.
std::string row_text(const tolvek::ScreenGrid& grid, int row, int column, int length) {
  std::string text;
  for (int c = column; c < column + length; ++c) text += static_cast<char>(grid[row][c].ch);
  return text;
}

int fail(const char* what) {
  std::fprintf(stderr, "dialog_only: %s\n", what);
  return 1;
}

}  // namespace

int main() {
  using namespace tolvek;
  // The workspaces are declared before the guards that take them, so they are destroyed after the
  // guards.
  OsWorkspace os;
  ScreenWorkspace screen;
  DialogWorkspace dialog;
  const PartInUse<OsWorkspace> os_in_use(os, use_os_workspace);
  const PartInUse<ScreenWorkspace> screen_in_use(screen, use_screen_workspace);
  const PartInUse<DialogWorkspace> dialog_in_use(dialog, use_dialog_workspace);
  MemoryConsole console;
  attach_console(console);
  default_screen_settings(false);
  reset_screen();
  draw_box(5, 10, 30, 4);
  put_text("A family program", 6, 12, ENTRY_DATA);

  Menu menu;
  // The three items stand in one string, each starting at its capital, with one help line per item
  // in the same order.
  menu.label = "AddMultiplyQuit";
  menu.help_lines = {"Add two numbers", "Multiply two numbers", "Leave the program"};
  menu.keeps_screen = true;
  // Keys are queued before each run, as nobody is there to type while the menu waits.
  console.push_key(key_for_character('m'));
  const MenuResult chosen = run_menu_bar(menu);
  console.push_key({0, SCAN_RIGHT});
  console.push_key(key_for_character(KEY_ESC));
  const MenuResult left = run_menu_bar(menu);
  show_screen();

  const ScreenGrid& grid = console.shown();
  // Items count from 0, so Multiply, the second, is 1.
  if (chosen.kind != MenuResult::Kind::item || chosen.item != 1) return fail("M did not choose Multiply");
  if (left.kind != MenuResult::Kind::escape) return fail("Esc did not leave the menu");
  // The box starts at column 10 and is 30 wide, so its last column is 10 + 30 - 1 = 39.
  if (grid[5][10].ch == ' ' || grid[5][39].ch == ' ') return fail("no box drawn");
  if (row_text(grid, 6, 12, 16) != "A family program") return fail("the box's text is not on screen");
  if (row_text(grid, 23, 3, 3) != "Add") return fail("the menu is not on row 23");
  // The second run was left by Esc after one step right from Add, so the help line is still that
  // of Multiply.
  if (row_text(grid, 24, 3, 20) != "Multiply two numbers") return fail("the help line is not on row 24");
  return 0;
}
