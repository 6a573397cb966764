// QOMATH's screen: the expression typed and its value.
#pragma once

#include "family/common/family_program.h"

namespace tolvek::family {

extern const FamilyProgram QOMATH;

}  // namespace tolvek::family
