#include "programs/launcher.h"

#include <string>

#include "dialog/help_on_help.h"
#include "dialog/key_maps.h"
#include "dialog/line_editor.h"
#include "dialog/menu.h"
#include "dialog/prompt_line.h"
#include "dialog/status_line.h"
#include "dialog/version_box.h"
#include "os/command_line.h"
#include "os/path_lookup.h"
#include "programs/command_runner.h"
#include "programs/file_defaults.h"
#include "programs/run_log_view.h"
#include "screen/drawing.h"
#include "screen/pc_keys.h"

namespace tolvek {

namespace {


enum LauncherItem { KEYS, SYSTEM, HELP, MACROS, LOG, VIDEO, CALC, DISK, TIME, GATE };
enum HelpItem { GENERAL, SPECIFIC, KEYSTROKES };

// The fixed command lines of the family's programs, by launcher item.
const char* fixed_command(int item) {
  switch (item) {
    case KEYS: return "QOKEYS DI";  // this module's map first
    case SYSTEM: return "QOSTEM";
    case MACROS: return "QOMACS";
    case VIDEO: return "QOVIEW";
    case CALC: return "QOMATH";
    case TIME: return "QOTIME";
    default: return nullptr;
  }
}

// RODEZE with the help file's full path, or alone when it is not found; or
// the keystroke index.
std::string help_command() {
  show_status(HINT_ESC_MAIN, MessageId::help_menu);
  show_help_on_help();
  const int item = run_menu(MENU_HELP_ON_HELP);
  if (item == KEYSTROKES) return "RIDUZO.EXE";
  const std::string found = locate_on_path(item == GENERAL ? "ONDRIX42.HLP" : "DIDUVI42.HLP");
  return found.empty() ? "RODEZE " : "RODEZE " + shell_quoted(found);
}

// A command typed at the prompt runs as typed; none starts the gateway.
LauncherResult gateway() {
  // The map covers less than the screens it can be called over.
  clear_work_area();
  const bool macros_defined = show_ctrl_key_map(0) != 0;
  show_status(HINT_ESC_MAIN, macros_defined ? MessageId::command_line_input : MessageId::load_macros);
  std::string reply = command_input();
  if (prompt_line("DOS command or No command and Press Return (\x11\xc4\xd9) for DOS Gateway", reply,
                  PromptFrom::screen) == KEY_ESC) {
    return {};
  }
  command_input() = reply;
  const CommandResult result =
      reply.empty() ? run_command("QOGATE", CommandSource::family_table) : run_command(reply, CommandSource::user);
  return {LauncherEnd::command_run, result};
}

}  // namespace

LauncherResult run_launcher() {
  show_version_box(0);
  show_status(HINT_ESC_MAIN, MessageId::help_menu);
  return start_launcher_item(run_menu(MENU_HELP));
}

LauncherResult run_launcher_over_screen() { return start_launcher_item(run_menu(MENU_HELP)); }

LauncherResult start_launcher_item(int item) {
  std::string command;
  switch (item) {
    case LOG:
      show_run_log();
      return {LauncherEnd::log_shown};
    case HELP:
      command = help_command();
      break;
    case GATE:
      return gateway();
    case DISK:
      command = append_file_defaults("QODISK");
      break;
    default:
      if (const char* fixed = fixed_command(item)) command = fixed;
      break;
  }
  if (command.empty()) return {};
  return {LauncherEnd::command_run, run_command(command, CommandSource::family_table)};
}

}  // namespace tolvek
