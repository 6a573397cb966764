// RIDUZO.EXE, the keystroke index: Tolvek's keys, a page per screen.
#pragma once

#include "family/common/family_program.h"

namespace tolvek::family {

extern const FamilyProgram RIDUZO;

}  // namespace tolvek::family
