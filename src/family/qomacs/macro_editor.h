// QOMACS: the 19 Ctrl-key texts of QOMACT.HLP, edited on one screen.
#pragma once

#include "family/common/family_program.h"

namespace tolvek::family {

extern const FamilyProgram QOMACS;

}  // namespace tolvek::family
