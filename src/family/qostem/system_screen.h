// QOSTEM's screen: the facts about the system, a line each.
#pragma once

#include "family/common/family_program.h"

namespace tolvek::family {

extern const FamilyProgram QOSTEM;

}  // namespace tolvek::family
