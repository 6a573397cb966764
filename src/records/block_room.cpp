/*
 * Carves each mapped stretch into equal blocks, chained through their own first bytes so that the
 * free list needs no storage of its own. Blocks leave and return at its head. When the last one
 * out comes back, every stretch is unmapped, blocks never taken included.
 */
#include "records/block_room.h"

#include <sys/mman.h>

#include <cstring>

#include "os/present_pages.h"

namespace tolvek {

void BlockRoom::make_room(size_t blocks, size_t threads) {
  if (blocks == 0) return;
  // Grown before the mapping, so that push_back cannot throw and leave pages mapped that release()
  // would not know of.
  stretches_.reserve(stretches_.size() + 1);
  const size_t size = blocks * block_bytes_;
  void* const start = map_fresh_pages(size);
  make_pages_present(start, size, threads);
  stretches_.push_back({static_cast<char*>(start), size});
  // Onto the free list last first, so that they are taken in order.
  for (size_t i = blocks; i-- > 0;) {
    char* const block = static_cast<char*>(start) + i * block_bytes_;
    std::memcpy(block, &free_, sizeof free_);
    free_ = block;
  }
}

void* BlockRoom::take(size_t bytes) {
  if (bytes != block_bytes_ || free_ == nullptr) return nullptr;
  void* const block = free_;
  std::memcpy(&free_, block, sizeof free_);
  ++taken_;
  return block;
}

bool BlockRoom::give_back(void* block) noexcept {
  const auto* const at = static_cast<const char*>(block);
  for (const Stretch& stretch : stretches_) {
    if (at < stretch.start || at >= stretch.start + stretch.size) continue;
    std::memcpy(block, &free_, sizeof free_);
    free_ = block;
    // May unmap the block just linked, so nothing reads it afterwards.
    if (--taken_ == 0) release();
    return true;
  }
  return false;
}

void BlockRoom::release() noexcept {
  for (const Stretch& stretch : stretches_) ::munmap(stretch.start, stretch.size);
  stretches_.clear();
  free_ = nullptr;
  taken_ = 0;
}

}  // namespace tolvek
