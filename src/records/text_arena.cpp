#include "records/text_arena.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

#include "os/present_pages.h"

namespace tolvek {

namespace {

// Blocks are made in whole steps of this size, so that few are made.
constexpr size_t BLOCK_STEP = size_t{2} << 20;
// Pages made present for more than is now wanted stay up to this far past
// it, so that small changes of the judgment do not give them back and
// make them present again.
constexpr size_t OVERSHOOT_MAX = size_t{16} << 20;

uintptr_t round_up(uintptr_t at, uintptr_t step) { return (at + step - 1) / step * step; }

uintptr_t page_size() { return static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE)); }

}  // namespace

char* TextArena::room(size_t size, size_t expected) {
  if (free_ != nullptr && static_cast<size_t>(end_ - free_) >= size + SLACK) return free_;
  const size_t wanted = std::max(size, expected) + SLACK;
  const size_t block_size = (wanted + BLOCK_STEP - 1) / BLOCK_STEP * BLOCK_STEP;
  blocks_.reserve(blocks_.size() + 1);
  void* const start = map_fresh_pages(block_size);
  blocks_.push_back({static_cast<char*>(start), block_size});
  free_ = static_cast<char*>(start);
  end_ = free_ + block_size;
  present_end_ = free_;
  return free_;
}

void TextArena::make_present(size_t needed, size_t wanted, size_t threads) {
  if (free_ == nullptr) return;
  const auto left = static_cast<size_t>(end_ - free_);
  char* const to = free_ + std::min(wanted, left);
  if (present_end_ > to + OVERSHOOT_MAX) release_from(to);
  if (present_end_ >= free_ + std::min(needed, left)) return;
  char* const from = std::max(free_, present_end_);
  if (to <= from) return;
  make_pages_present(from, static_cast<size_t>(to - from), threads);
  present_end_ = to;
}

void TextArena::release_unused() {
  if (free_ != nullptr) release_from(free_);
}

void TextArena::release_from(char* at) {
  const auto page = page_size();
  const uintptr_t from = round_up(reinterpret_cast<uintptr_t>(at) + SLACK, page);
  const auto to = reinterpret_cast<uintptr_t>(end_) & ~(page - 1);
  if (to <= from) return;
  ::madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
  present_end_ = reinterpret_cast<char*>(from);
}

void TextArena::clear() {
  for (const Block& block : blocks_) ::munmap(block.start, block.size);
  blocks_.clear();
  free_ = end_ = present_end_ = nullptr;
}

}  // namespace tolvek
