// QOVIEW: the family's screen colours and frame characters, with a preview.
#pragma once

#include "family/common/family_program.h"

namespace tolvek::family {

extern const FamilyProgram QOVIEW;

}  // namespace tolvek::family
