#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "support/as_user.h"

namespace tolvek::testing {
namespace {

// A test that asks who runs it outside an AsUser suite would never run as
// an ordinary user: it fails instead.
TEST(AsUserSuites, AskingWhoRunsATestElsewhereFails) {
  EXPECT_NONFATAL_FAILURE(runs_as_root(), "must end in AsUser");
  EXPECT_NONFATAL_FAILURE(can_give_files_away(), "must end in AsUser");
}

TEST(AsUserSuitesAsUser, AskingWhoRunsATestInOneIsAllowed) { EXPECT_EQ(runs_as_root(), ::geteuid() == 0); }

}  // namespace
}  // namespace tolvek::testing
