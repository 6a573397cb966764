// Stand-in until the tab-keys setup lands.
#include "dialog/tab_keys.h"
#include "shell/control_codes.h"

namespace tolvek {

void setup_tab_keys(int) { raise_code(CC_TAB_KEYS_RESET); }

}  // namespace tolvek
