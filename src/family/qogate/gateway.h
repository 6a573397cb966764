// QOGATE: the user's own interactive shell, started in the current folder;
// `exit` comes back.
#pragma once

#include <string>

#include "family/common/family_program.h"

namespace tolvek::family {

// $SHELL when it names a program that may be run, else /bin/sh.
std::string user_shell();

extern const FamilyProgram QOGATE;

}  // namespace tolvek::family
