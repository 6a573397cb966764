#include "records/allocation_failure.h"

#include <cstdlib>
#include <new>

namespace {

long allocations_before_failure = -1;  // -1: none fails

}  // namespace

void* operator new(std::size_t size) {
  if (allocations_before_failure >= 0 && allocations_before_failure-- == 0) throw std::bad_alloc();
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}

// The nothrow form too: its library default would not pair with the
// delete below (the standard library's temporary buffers use it).
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (allocations_before_failure >= 0 && allocations_before_failure-- == 0) return nullptr;
  return std::malloc(size == 0 ? 1 : size);
}

void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }

namespace tolvek::testing {

FailingAllocation::FailingAllocation(long n) { allocations_before_failure = n; }

FailingAllocation::~FailingAllocation() { allocations_before_failure = -1; }

bool FailingAllocation::happened() const { return allocations_before_failure < 0; }

}  // namespace tolvek::testing
