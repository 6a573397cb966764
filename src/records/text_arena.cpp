#include "records/text_arena.h"

#include <sys/mman.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <new>

#include "os/parallel_parts.h"

namespace tolvek {

namespace {

// Blocks are made in whole steps of this size, so that few are made.
constexpr size_t BLOCK_STEP = size_t{2} << 20;
// What one page table maps.
constexpr uintptr_t TABLE_SPAN = uintptr_t{2} << 20;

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

void TextArena::fault_in(char* start, size_t size, size_t threads) {
  const auto page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
  const uintptr_t from = reinterpret_cast<uintptr_t>(start) & ~(page - 1);
  // Blocks end on a page, so the last one is whole.
  const uintptr_t to = (reinterpret_cast<uintptr_t>(start) + size + page - 1) & ~(page - 1);
  const uintptr_t first_span = from & ~(TABLE_SPAN - 1);
  const size_t spans = (to - first_span + TABLE_SPAN - 1) / TABLE_SPAN;
  run_pieces(spans, threads, [&](size_t i) {
    const uintptr_t begin = std::max(from, first_span + i * TABLE_SPAN);
    const uintptr_t end = std::min(to, first_span + (i + 1) * TABLE_SPAN);
    ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
  });
}

void TextArena::clear() {
  for (const Block& block : blocks_) ::munmap(block.start, block.size);
  blocks_.clear();
  free_ = end_ = nullptr;
}

}  // namespace tolvek
