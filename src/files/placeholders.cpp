// Stand-ins until the directory menu, the default path and the Defaults
// panel land.
#include "files/default_path.h"
#include "files/defaults_panel.h"
#include "files/directory_menu.h"
#include "screen/drawing.h"
#include "screen/screen_settings.h"
#include "screen/video.h"
#include "shell/workspace.h"

namespace tolvek {

void show_defaults_panel() {}

void make_default_path(std::string& path, bool) {
  path = workspace.profile.default_directory() + workspace.profile.file_filter().substr(0, 12);
}

void run_directory_menu(int) {
  clear_work_area();
  put_text("DIRECTORY MENU", 12, 30, ENTRY_MESSAGE);
  for (;;) {
    if (read_key().ch == 27) raise_code(CC_MAIN_MENU);
  }
}

}  // namespace tolvek
