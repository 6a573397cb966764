// Stand-in until the status line lands.
#include "dialog/status_line.h"

namespace tolvek {

void show_status(int16_t, int16_t) {}
void show_version_box(int) {}
void show_help_on_help() {}

}  // namespace tolvek
