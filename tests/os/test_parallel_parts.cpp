// How many cores the work is split over: those the process may run on, not
// all the machine has.
#include <gtest/gtest.h>
#include <sched.h>

#include "os/parallel_parts.h"

namespace tolvek::testing {
namespace {

// Restores the thread's cores however the test ends.
class AllowedCores {
 public:
  AllowedCores() { ::sched_getaffinity(0, sizeof saved_, &saved_); }
  ~AllowedCores() { ::sched_setaffinity(0, sizeof saved_, &saved_); }
  AllowedCores(const AllowedCores&) = delete;
  AllowedCores& operator=(const AllowedCores&) = delete;
  const cpu_set_t& saved() const { return saved_; }

 private:
  cpu_set_t saved_;
};

TEST(MachineCores, CountsTheCoresTheProcessMayUse) {
  const AllowedCores restore;
  const int allowed = CPU_COUNT(&restore.saved());
  EXPECT_EQ(machine_cores(), static_cast<size_t>(allowed));
  if (allowed < 2) GTEST_SKIP() << "one core only";
  // Down to the first two the process may use, as taskset -c would.
  cpu_set_t two;
  CPU_ZERO(&two);
  for (int cpu = 0, kept = 0; kept < 2; ++cpu) {
    if (CPU_ISSET(cpu, &restore.saved())) {
      CPU_SET(cpu, &two);
      ++kept;
    }
  }
  ASSERT_EQ(::sched_setaffinity(0, sizeof two, &two), 0);
  EXPECT_EQ(machine_cores(), 2u);
}

}  // namespace
}  // namespace tolvek::testing
