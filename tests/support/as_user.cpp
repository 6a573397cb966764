/*
 * Tells whether root runs the current test, and fails that test if its suite's name lacks the
 * required ending.
 */
#include "support/as_user.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace tolvek::testing {

bool runs_as_root() {
  // Null when no test is running; the name check is then skipped.
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  if (test != nullptr && !std::string_view(test->test_suite_name()).ends_with(AS_USER_SUITE_END)) {
    ADD_FAILURE() << test->test_suite_name() << "." << test->name()
                  << " depends on its user: its suite's name must end in " << AS_USER_SUITE_END;
  }
  return ::geteuid() == 0;
}

}  // namespace tolvek::testing
