// Stand-in until the menu engine lands: the first item is chosen.
#include "dialog/menu.h"

namespace tolvek {

int run_menu(int) { return 0; }

}  // namespace tolvek
