/*
 * Maps fresh anonymous memory and asks the kernel to fault pages in for writing ahead of use. The
 * threaded version cuts its range at 2 MB boundaries and passes each piece to the single-threaded
 * one through run_pieces. map_fresh_pages aligns large mappings to the same boundaries.
 */
#include "os/present_pages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <new>

#include "os/parallel_parts.h"

namespace tolvek {

namespace {

// The memory one page table maps.
constexpr uintptr_t PAGE_TABLE_SPAN = uintptr_t{2} << 20;

}  // namespace

void make_pages_present(void* data, size_t size) {
  if (size == 0) return;
  const auto page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
  // madvise needs a page-aligned start, so it is rounded down and the length grows to keep the end
  // in place.
  const auto begin = reinterpret_cast<uintptr_t>(data) & ~(page - 1);
  ::madvise(reinterpret_cast<void*>(begin), reinterpret_cast<uintptr_t>(data) + size - begin, MADV_POPULATE_WRITE);
}

void make_pages_present(void* data, size_t size, size_t threads) {
  if (size == 0) return;
  const auto from = reinterpret_cast<uintptr_t>(data);
  const uintptr_t to = from + size;
  // The first piece ends where a page table's span does.
  const uintptr_t first_end = std::min(to, (from / PAGE_TABLE_SPAN + 1) * PAGE_TABLE_SPAN);
  // With 5 MB starting at 1 MB, first_end is 2 MB and to is 6 MB: 1 + 2 pieces, of 1, 2 and 2 MB.
  const size_t pieces = 1 + (to - first_end + PAGE_TABLE_SPAN - 1) / PAGE_TABLE_SPAN;
  run_pieces(pieces, threads, [&](size_t i) {
    const uintptr_t begin = i == 0 ? from : first_end + (i - 1) * PAGE_TABLE_SPAN;
    const uintptr_t end = i == 0 ? first_end : std::min(to, begin + PAGE_TABLE_SPAN);
    make_pages_present(reinterpret_cast<void*>(begin), end - begin);
  });
}

void* map_fresh_pages(size_t size) {
  const auto page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
  const uintptr_t length = (size + page - 1) & ~(page - 1);
  const bool huge = size >= HUGE_PAGES_MIN;
  // The extra span leaves room to move the start up to a boundary wherever mmap puts it.
  const uintptr_t mapped_length = huge ? length + PAGE_TABLE_SPAN : length;
  void* const mapped = ::mmap(nullptr, mapped_length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  if (!huge) return mapped;
  const auto from = reinterpret_cast<uintptr_t>(mapped);
  const uintptr_t start = (from + PAGE_TABLE_SPAN - 1) & ~(PAGE_TABLE_SPAN - 1);
  // The slack before start and after end goes back at once, leaving length bytes mapped.
  if (start > from) ::munmap(mapped, start - from);
  const uintptr_t end = start + length;
  if (from + mapped_length > end) ::munmap(reinterpret_cast<void*>(end), from + mapped_length - end);
  // Only advice: on normal pages the memory works the same.
  ::madvise(reinterpret_cast<void*>(start), length, MADV_HUGEPAGE);
  return reinterpret_cast<void*>(start);
}

}  // namespace tolvek
