// The tests' own main: a Workspace in use for the tests that build none of
// their own (the fixtures do).
#include <gtest/gtest.h>

#include "shell/workspace.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  tolvek::Workspace workspace;
  const tolvek::WorkspaceInUse in_use(workspace);
  return RUN_ALL_TESTS();
}
