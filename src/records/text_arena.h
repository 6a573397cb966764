// The text of loaded records, held in a few large blocks that live until the
// list is cleared. The blocks come straight from the system, so that they
// go back to it at once. They stay on normal pages, which the load's
// threads fault in at a steady pace; on huge pages the first loads of a
// process took up to four times as long to fault them in.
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
  void clear();

 private:
  void swap(TextArena& other) noexcept {
    blocks_.swap(other.blocks_);
    std::swap(free_, other.free_);
    std::swap(end_, other.end_);
  }

  struct Block {
    char* start;
    size_t size;
  };
  std::vector<Block> blocks_;
  char* free_ = nullptr;
  char* end_ = nullptr;
};

}  // namespace tolvek
