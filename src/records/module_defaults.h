// What makes this program the coin-record module: its layout, titles and
// ordering, set before anything is read.
#pragma once

namespace tolvek {

void apply_module_defaults();

}  // namespace tolvek
