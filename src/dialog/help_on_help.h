// The help-on-help box: how the help menu and the keys of help work.
#pragma once

namespace tolvek {

void show_help_on_help();

}  // namespace tolvek
