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
// The memory one page table maps: the pieces that make_present() hands
// each thread, so that no two share a page table's lock.
constexpr uintptr_t PAGE_TABLE_SPAN = uintptr_t{2} << 20;

uintptr_t round_up(uintptr_t at, uintptr_t step) { return (at + step - 1) / step * step; }

uintptr_t page_size() { return static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE)); }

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
  present_end_ = free_;
  return free_;
}

void TextArena::make_present(size_t needed, size_t wanted, size_t threads) {
  if (free_ == nullptr || present_end_ >= free_ + std::min(needed, static_cast<size_t>(end_ - free_))) return;
  const auto from = reinterpret_cast<uintptr_t>(std::max(free_, present_end_));
  const auto to = reinterpret_cast<uintptr_t>(free_ + std::min(wanted, static_cast<size_t>(end_ - free_)));
  if (to <= from) return;
  const uintptr_t first_end = std::min(to, round_up(from + 1, PAGE_TABLE_SPAN));
  const size_t pieces = 1 + (to - first_end + PAGE_TABLE_SPAN - 1) / PAGE_TABLE_SPAN;
  run_pieces(pieces, threads, [&](size_t i) {
    const uintptr_t begin = i == 0 ? from : first_end + (i - 1) * PAGE_TABLE_SPAN;
    const uintptr_t finish = i == 0 ? first_end : std::min(to, begin + PAGE_TABLE_SPAN);
    const uintptr_t page_start = begin & ~(page_size() - 1);
    // Only advice: where the system cannot do it, the writes fault the pages in.
    ::madvise(reinterpret_cast<void*>(page_start), finish - page_start, MADV_POPULATE_WRITE);
  });
  present_end_ = reinterpret_cast<char*>(to);
}

void TextArena::release_unused() {
  const auto page = page_size();
  const uintptr_t from = round_up(reinterpret_cast<uintptr_t>(free_) + SLACK, page);
  const auto to = reinterpret_cast<uintptr_t>(present_end_) & ~(page - 1);
  if (free_ == nullptr || to <= from) return;
  ::madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
  present_end_ = reinterpret_cast<char*>(from);
}

void TextArena::clear() {
  for (const Block& block : blocks_) ::munmap(block.start, block.size);
  blocks_.clear();
  free_ = end_ = present_end_ = nullptr;
}

}  // namespace tolvek
