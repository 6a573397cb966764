// What the program around the dialogs decides: what the keys that work
// everywhere do, what goes on the path line, what a menu of its table is
// drawn with and where Esc leads. The program installs it once; the menu
// engine, the line editor and the file picker call it, saying where from.
#pragma once

#include "screen/console.h"

namespace tolvek {

enum class KeyContext { menu, line_editor, file_picker };

enum class KeyUse {
  none,   // no key of the program's here: the widget treats it as its own
  done,   // acted on at once; the widget goes on
  leave,  // the widget ends at once and its caller passes the key to act_on_key
};

struct ProgramPolicy {
  KeyUse (*take_key)(Key key, KeyContext context) = nullptr;
  // Goes elsewhere by a jump; returns only for a key the program does nothing with.
  void (*act_on_key)(Key key, KeyContext context) = nullptr;
  // Esc or / on menu_id; returns when the menu's caller is to decide.
  void (*escape_menu)(int menu_id) = nullptr;
  // Before a menu of the program's table is drawn.
  void (*before_menu)(int menu_id) = nullptr;
  // Whether a menu is drawn over the screen it came from (no key box then).
  bool (*menu_over_screen)() = nullptr;
  // Row 22, for the messages that show it.
  void (*paint_path_line)() = nullptr;
};

void install_program_policy(const ProgramPolicy& policy);
const ProgramPolicy& program_policy();

// The policy's answer, or none when there is no policy.
KeyUse take_key(Key key, KeyContext context);
void act_on_key(Key key, KeyContext context);

}  // namespace tolvek
