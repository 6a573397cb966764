// QODISK's screen: the folder's files, sorted, with their total.
#pragma once

#include "family/common/family_program.h"

namespace tolvek::family {

extern const FamilyProgram QODISK;

}  // namespace tolvek::family
