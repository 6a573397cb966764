// QOKEYS's screen: the key maps, a page at a time.
#pragma once

#include "family/common/family_program.h"

namespace tolvek::family {

extern const FamilyProgram QOKEYS;

}  // namespace tolvek::family
