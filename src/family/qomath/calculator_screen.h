// QOMATH's screen: the expressions typed, their results and the memory.
#pragma once

#include "family/common/family_program.h"

namespace tolvek::family {

extern const FamilyProgram QOMATH;

}  // namespace tolvek::family
