// RODEZE, the family's help viewer.
#pragma once

#include "family/common/family_program.h"

namespace tolvek::family {

extern const FamilyProgram RODEZE;

}  // namespace tolvek::family
