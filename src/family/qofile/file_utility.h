// QOFILE: the matching files of a folder, listed, viewed, copied, renamed
// and deleted.
#pragma once

#include "family/common/family_program.h"

namespace tolvek::family {

extern const FamilyProgram QOFILE;

}  // namespace tolvek::family
