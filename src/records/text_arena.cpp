#include "records/text_arena.h"

#include <sys/mman.h>

#include <algorithm>
#include <new>

namespace tolvek {

namespace {

constexpr size_t HUGE_PAGE = size_t{2} << 20;

}  // namespace

char* TextArena::room(size_t size, size_t expected) {
  if (free_ != nullptr && static_cast<size_t>(end_ - free_) >= size + SLACK) return free_;
  const size_t wanted = std::max(size, expected) + SLACK;
  const size_t block_size = (wanted + HUGE_PAGE - 1) / HUGE_PAGE * HUGE_PAGE;
  blocks_.reserve(blocks_.size() + 1);
  void* start = ::mmap(nullptr, block_size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (start == MAP_FAILED) throw std::bad_alloc();
  // Only advice: without huge pages the block works the same.
  ::madvise(start, block_size, MADV_HUGEPAGE);
  blocks_.push_back({static_cast<char*>(start), block_size});
  free_ = static_cast<char*>(start);
  end_ = free_ + block_size;
  return free_;
}

void TextArena::clear() {
  for (const Block& block : blocks_) ::munmap(block.start, block.size);
  blocks_.clear();
  free_ = end_ = nullptr;
}

}  // namespace tolvek
