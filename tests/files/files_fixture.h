// Dialog tests of the files subsystem: a fresh profile with the filter of a
// new profile, in a fresh current directory.
#pragma once

#include "dialog/dialog_fixture.h"
#include "shell/workspace.h"
#include "support/scenario.h"

namespace tolvek::testing {

class FilesTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    workspace.profile.set_file_filter("*.*");
  }
  Scenario s;
};

}  // namespace tolvek::testing
