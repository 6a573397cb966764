#pragma once

namespace tolvek {

// The Defaults panel: default directory, last or current file, filter.
void show_defaults_panel(bool records_loaded);

}  // namespace tolvek
