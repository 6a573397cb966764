/*
 * Keeps one program policy in the dialog workspace and passes keys on to it. A callback left null
 * is skipped, which for take_key means the answer none.
 */
#include "dialog/program_policy.h"

#include "dialog/dialog_workspace.h"

namespace tolvek {

namespace {

ProgramPolicy& installed() { return dialog_workspace().program_policy; }

}  // namespace

void install_program_policy(const ProgramPolicy& policy) { installed() = policy; }

const ProgramPolicy& program_policy() { return installed(); }

KeyUse take_key(Key key, KeyContext context) {
  return installed().take_key ? installed().take_key(key, context) : KeyUse::none;
}

void act_on_key(Key key, KeyContext context) {
  if (installed().act_on_key) installed().act_on_key(key, context);
}

}  // namespace tolvek
