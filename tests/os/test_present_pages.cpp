// Pages made present ahead of the writes: all of a range, on one thread or
// several, at any alignment, with the bytes already there kept; large fresh
// memory starts on a huge page's boundary, with nothing mapped around it.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "os/present_pages.h"

namespace tolvek::testing {
namespace {

size_t page() { return static_cast<size_t>(::sysconf(_SC_PAGESIZE)); }

class PresentPages : public ::testing::Test {
 protected:
  static constexpr size_t SIZE = size_t{12} << 20;
  void SetUp() override {
    void* data = ::mmap(nullptr, SIZE, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(data, MAP_FAILED);
    data_ = static_cast<char*>(data);
  }
  void TearDown() override { ::munmap(data_, SIZE); }

  // Which pages of the mapping are resident, one flag a page.
  std::vector<bool> resident() const {
    std::vector<unsigned char> flags(SIZE / page());
    EXPECT_EQ(::mincore(data_, SIZE, flags.data()), 0);
    return {flags.begin(), flags.end()};
  }
  // Whether exactly the pages that [from, to) touches are resident.
  void expect_resident_exactly(size_t from, size_t to) const {
    const std::vector<bool> flags = resident();
    for (size_t p = 0; p < flags.size(); ++p) {
      const bool touched = (p + 1) * page() > from && p * page() < to;
      ASSERT_EQ(flags[p], touched) << "page " << p;
    }
  }

  char* data_ = nullptr;
};

TEST_F(PresentPages, MakesPresentTheWholeRangeAndNoMore) {
  struct Case {
    size_t from, to, threads;
  };
  const size_t MB = size_t{1} << 20;
  for (const Case c : {Case{0, SIZE, 1}, Case{100, 5 * MB + 7, 4}, Case{3 * MB - 1, 3 * MB + 1, 8},
                       Case{page(), 9 * MB, 3}, Case{MB + 5, MB + 6, 1}}) {
    SCOPED_TRACE(::testing::Message() << c.from << " to " << c.to << " on " << c.threads);
    ASSERT_EQ(::madvise(data_, SIZE, MADV_DONTNEED), 0);
    make_pages_present(data_ + c.from, c.to - c.from, c.threads);
    expect_resident_exactly(c.from, c.to);
  }
}

TEST_F(PresentPages, KeepsTheBytesAlreadyWritten) {
  std::memset(data_, 'a', 3 * page() + 10);
  make_pages_present(data_ + 10, SIZE - 20, 4);
  EXPECT_EQ(data_[0], 'a');
  EXPECT_EQ(data_[3 * page() + 9], 'a');
  EXPECT_EQ(data_[3 * page() + 10], 0);
}

TEST_F(PresentPages, NothingForAnEmptyRange) {
  make_pages_present(data_ + page(), 0);
  make_pages_present(data_ + page(), 0, 4);
  expect_resident_exactly(0, 0);
}

// Whether the page at `at` is mapped at all.
bool mapped(const void* at) {
  unsigned char flag = 0;
  const auto start = reinterpret_cast<uintptr_t>(at) & ~(uintptr_t{page()} - 1);
  return ::mincore(reinterpret_cast<void*>(start), page(), &flag) == 0;
}

// Large memory starts on a huge page's boundary, with nothing mapped
// around it; small memory stays as the system placed it.
TEST(FreshPages, LargeOnesStartOnAHugePageBoundaryAndNoMoreIsMapped) {
  const size_t HUGE = size_t{2} << 20;
  for (const size_t size : {size_t{1}, page(), HUGE, HUGE_PAGES_MIN, HUGE_PAGES_MIN + 3 * HUGE + 1}) {
    SCOPED_TRACE(size);
    auto* const start = static_cast<char*>(map_fresh_pages(size));
    const size_t length = (size + page() - 1) / page() * page();
    std::memset(start, 'x', length);  // all of it writable
    EXPECT_EQ(start[length - 1], 'x');
    if (size >= HUGE_PAGES_MIN) {
      EXPECT_EQ(reinterpret_cast<uintptr_t>(start) % HUGE, 0u);
      EXPECT_FALSE(mapped(start - page()));
      EXPECT_FALSE(mapped(start + length));
    }
    ASSERT_EQ(::munmap(start, length), 0);
  }
}

}  // namespace
}  // namespace tolvek::testing
