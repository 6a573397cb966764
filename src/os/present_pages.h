// Pages of fresh memory made present ahead of the work that writes them:
// one call takes all their faults at once, cheaper than the writes taking
// them one at a time, and threads that do it for memory a page table apart
// do not queue on each other's page-table locks.
#pragma once

#include <cstddef>

namespace tolvek {

// Only advice: where the system cannot do it, nothing changes and the
// writes fault the pages in as usual. The bytes stay as they are.
void make_pages_present(void* data, size_t size);
// The same on up to `threads` threads at once, a page table's worth each.
void make_pages_present(void* data, size_t size, size_t threads);

// From this size on, fresh memory goes on huge pages.
inline constexpr size_t HUGE_PAGES_MIN = size_t{16} << 20;

// `size` bytes of fresh memory from the system. From HUGE_PAGES_MIN on they
// start where a page table's span does, on huge pages where the system
// gives them (so that they are made present in 2 MB steps on every kernel,
// not only where it aligns large mappings itself); smaller ones stay on
// normal pages, as a huge page is cleared whole at its first touch.
// munmap gives them back. Throws std::bad_alloc.
void* map_fresh_pages(size_t size);

}  // namespace tolvek
