#include "records/text_arena.h"

#include <sys/mman.h>

#include <algorithm>
#include <new>

namespace tolvek {

namespace {

// Blocks are made in whole steps of this size, so that few are made.
constexpr size_t BLOCK_STEP = size_t{2} << 20;

}  // namespace

char* TextArena::room(size_t size, size_t expected) {
  if (free_ != nullptr && static_cast<size_t>(end_ - free_) >= size + SLACK) return free_;
  const size_t wanted = std::max(size, expected) + SLACK;
  const size_t block_size = (wanted + BLOCK_STEP - 1) / BLOCK_STEP * BLOCK_STEP;
  blocks_.reserve(blocks_.size() + 1);
  void* start = ::mmap(nullptr, block_size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (start == MAP_FAILED) throw std::bad_alloc();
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
