// Fault injection for the "Memory full" paths: the test binary's operator
// new fails once, at a chosen allocation.
#pragma once

namespace tolvek::testing {

// While it lives, allocation number `n` from now (0 = the next) throws
// std::bad_alloc; later ones succeed again.
class FailingAllocation {
 public:
  explicit FailingAllocation(long n);
  ~FailingAllocation();
  FailingAllocation(const FailingAllocation&) = delete;
  FailingAllocation& operator=(const FailingAllocation&) = delete;

  // Whether the failure has happened.
  bool happened() const;
};

}  // namespace tolvek::testing
