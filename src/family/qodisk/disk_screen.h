// QODISK's screen: the disk's space and the folder's matching files, sorted,
// with their total.
#pragma once

#include "family/common/family_program.h"

namespace tolvek::family {

extern const FamilyProgram QODISK;

}  // namespace tolvek::family
