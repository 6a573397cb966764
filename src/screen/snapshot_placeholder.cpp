// Stand-in until the snapshot lands.
#include "screen/snapshot.h"

namespace tolvek {

void save_snapshot() {}

}  // namespace tolvek
