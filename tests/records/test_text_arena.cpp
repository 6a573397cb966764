// The arena's pages made present ahead of the writers, and given back past
// what is used: what is stored stays, and the memory held follows the use.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "records/text_arena.h"

namespace tolvek::testing {
namespace {

size_t page() { return static_cast<size_t>(::sysconf(_SC_PAGESIZE)); }

// How many of the pages from `at` for `size` bytes are resident.
size_t resident_pages(const char* at, size_t size) {
  const auto start = reinterpret_cast<uintptr_t>(at) & ~(page() - 1);
  const size_t pages = (reinterpret_cast<uintptr_t>(at) + size - start + page() - 1) / page();
  std::vector<unsigned char> flags(pages);
  if (::mincore(reinterpret_cast<void*>(start), pages * page(), flags.data()) != 0) return SIZE_MAX;
  size_t count = 0;
  for (const unsigned char flag : flags) count += flag & 1;
  return count;
}

constexpr size_t MB = size_t{1} << 20;

TEST(TextArena, MakesPresentWhatIsWantedAndGivesBackWhatWasNotUsed) {
  TextArena arena;
  char* const room = arena.room(MB, 16 * MB);
  arena.make_present(MB, 8 * MB, 4);
  EXPECT_EQ(resident_pages(room, 8 * MB), 8 * MB / page());
  EXPECT_EQ(resident_pages(room + 8 * MB, 8 * MB), 0u);

  // Text that ends inside a page, the rest of which is given back.
  const size_t used = 3 * MB + 100;
  std::memset(room, 'x', used);
  arena.use(used);
  arena.release_unused();
  EXPECT_EQ(std::string(room + used - 5, 5), "xxxxx");
  EXPECT_EQ(room[0], 'x');
  const size_t kept = resident_pages(room, 8 * MB);
  EXPECT_GE(kept, used / page());
  EXPECT_LE(kept, used / page() + 2);

  // Room taken later lies past the text and can be written.
  char* const next = arena.room(MB, MB);
  EXPECT_GE(next, room + used);
  std::memset(next, 'y', MB);
  EXPECT_EQ(room[used - 1], 'x');
}

TEST(TextArena, MakesNothingPresentWhileWhatIsNeededAlreadyIs) {
  TextArena arena;
  char* const room = arena.room(MB, 32 * MB);
  arena.make_present(MB, 2 * MB, 2);
  arena.use(MB);
  // The next megabyte is present: nothing more is made so.
  arena.make_present(MB, 16 * MB, 2);
  EXPECT_EQ(resident_pages(room + 2 * MB, 16 * MB), 0u);
  // Beyond it, the wanted stretch is.
  arena.make_present(4 * MB, 8 * MB, 2);
  EXPECT_EQ(resident_pages(room + MB, 8 * MB), 8 * MB / page());
}

TEST(TextArena, GivesBackWhatWasMadePresentForMuchMoreThanIsNowWanted) {
  TextArena arena;
  char* const room = arena.room(MB, 64 * MB);
  arena.make_present(MB, 40 * MB, 4);
  std::memset(room, 'x', MB);
  arena.use(MB);
  // A little less wanted than before keeps what is present.
  arena.make_present(MB, 30 * MB, 4);
  EXPECT_EQ(resident_pages(room, 40 * MB), 40 * MB / page());
  // Far less gives back all past it.
  arena.make_present(MB, 4 * MB, 4);
  EXPECT_EQ(resident_pages(room, 5 * MB), 5 * MB / page());
  EXPECT_EQ(resident_pages(room + 5 * MB + page(), 35 * MB - page()), 0u);
  EXPECT_EQ(room[MB - 1], 'x');
}

// A writer may store past the pages made present ahead of it (on huge
// pages, a store makes a whole one present): those go back too.
TEST(TextArena, GivesBackWhatAStorePastThePresentPagesMadePresent) {
  TextArena arena;
  char* const room = arena.room(MB, 32 * MB);
  arena.make_present(MB, 2 * MB, 2);
  std::memset(room, 'x', MB);
  room[20 * MB] = 'y';
  arena.use(MB);
  arena.release_unused();
  EXPECT_EQ(resident_pages(room + 2 * MB, 30 * MB), 0u);
  EXPECT_EQ(room[MB - 1], 'x');
}

TEST(TextArena, ReleasingWithNothingPresentOrNoBlockIsHarmless) {
  TextArena empty;
  empty.release_unused();
  empty.make_present(MB, MB, 2);
  TextArena arena;
  char* const room = arena.room(100, 100);
  std::memcpy(room, "text", 4);
  arena.use(4);
  arena.release_unused();
  EXPECT_EQ(std::string(room, 4), "text");
}

}  // namespace
}  // namespace tolvek::testing
