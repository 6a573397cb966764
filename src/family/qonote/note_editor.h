// QONOTE: a small full-screen editor for the table file.
#pragma once

#include "family/common/family_program.h"

namespace tolvek::family {

extern const FamilyProgram QONOTE;

}  // namespace tolvek::family
