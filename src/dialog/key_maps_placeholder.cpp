// Stand-in until the key maps land.
#include "dialog/key_maps.h"

namespace tolvek {

void show_indicators() {}
int show_ctrl_key_map(int) { return 0; }
void show_alt_f_map() {}

}  // namespace tolvek
