// QOSTEM's screen: what there is to know about this computer, on one page.
#pragma once

#include "family/common/family_program.h"

namespace tolvek::family {

extern const FamilyProgram QOSTEM;

}  // namespace tolvek::family
