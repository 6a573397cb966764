// RODEZE, the family's help viewer.
#pragma once

#include "family/common/family_program.h"

namespace tolvek::family {

// The columns of a help line the screen shows; Right scrolls to the rest.
inline constexpr int HELP_LINE_WIDTH = 75;

extern const FamilyProgram RODEZE;

}  // namespace tolvek::family
