// The text of loaded records, held in a few large blocks that live until the
// list is cleared. The blocks come straight from the system, so that they
// go back to it at once; a large one is on huge pages where it gives them:
// a fresh process makes a hundred megabytes present in a fraction of the
// time that pages of 4 KB take, one fault each.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace tolvek {

class TextArena {
 public:
  // Bytes that a writer may store past what it uses (wide stores).
  static constexpr size_t SLACK = 64;

  TextArena() = default;
  ~TextArena() { clear(); }
  TextArena(TextArena&& other) noexcept { swap(other); }
  TextArena& operator=(TextArena&& other) noexcept {
    swap(other);
    return *this;
  }
  TextArena(const TextArena&) = delete;
  TextArena& operator=(const TextArena&) = delete;

  // Room for at least `size` bytes one after another, plus SLACK; ahead of
  // the next call, use() says how much of it was taken. `expected` is how
  // much is likely to follow (a new block is made that large). Throws
  // std::bad_alloc.
  char* room(size_t size, size_t expected);
  void use(size_t size) { free_ += size; }
  // Unless the pages of the next `needed` bytes of the current block are
  // present, makes those of the next `wanted` present at once, a page
  // table's worth on each of up to `threads` threads, so that the writers
  // that fill them later take no faults: taken one at a time by many
  // threads, those queue on the page tables' locks. Those made present
  // well past the next `wanted` bytes, as wanted earlier, go back. What
  // lies past the end of what is used once the work ends goes back with
  // release_unused().
  void make_present(size_t needed, size_t wanted, size_t threads);
  void release_unused();
  void clear();

 private:
  // Gives back the block's pages wholly past `at` and SLACK bytes, those
  // a store made present past present_end_ among them.
  void release_from(char* at);
  void swap(TextArena& other) noexcept {
    blocks_.swap(other.blocks_);
    std::swap(free_, other.free_);
    std::swap(end_, other.end_);
    std::swap(present_end_, other.present_end_);
  }

  struct Block {
    char* start;
    size_t size;
  };
  std::vector<Block> blocks_;
  char* free_ = nullptr;
  char* end_ = nullptr;
  char* present_end_ = nullptr;  // of the pages make_present() has made present
};

}  // namespace tolvek
