// Dialog tests of the files subsystem: a fresh profile with the filter of a
// new profile, in a fresh current directory.
#pragma once

#include "dialog/dialog_fixture.h"
#include "os/module_profile.h"
#include "support/scenario.h"

namespace tolvek::testing {

class FilesTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    module_profile().set_file_filter("*.*");
  }
  Scenario s;
};

}  // namespace tolvek::testing
