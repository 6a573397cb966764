// Room for the blocks of the record index. Room made for many blocks at once
// (a whole file's) comes straight from the system in one stretch, on huge
// pages where it gives them, and is made present at once: a fresh process
// fills a million records' blocks without a fault for every 4 KB of them.
// Other blocks come from the heap.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace tolvek {

class BlockRoom {
 public:
  explicit BlockRoom(size_t block_bytes) : block_bytes_(block_bytes) {}
  ~BlockRoom() { release(); }
  BlockRoom(const BlockRoom&) = delete;
  BlockRoom& operator=(const BlockRoom&) = delete;

  // Room for `blocks` more blocks, made present on up to `threads` threads.
  // Throws std::bad_alloc.
  void make_room(size_t blocks, size_t threads);
  // A block of `bytes` from the room made, or null when none is left or
  // its blocks are of another size.
  void* take(size_t bytes);
  // Gives back a block; false when it did not come from take(). The room
  // goes back to the system once every block taken is back.
  bool give_back(void* block) noexcept;

 private:
  void release() noexcept;

  struct Stretch {
    char* start;
    size_t size;
  };
  size_t block_bytes_;
  std::vector<Stretch> stretches_;
  void* free_ = nullptr;  // the first free block; each holds the next
  size_t taken_ = 0;
};

// Takes blocks from a BlockRoom where it has room, anything else from the
// heap.
template <class T>
class BlockAllocator {
 public:
  using value_type = T;
  using propagate_on_container_move_assignment = std::true_type;
  using propagate_on_container_swap = std::true_type;

  BlockAllocator() = default;
  explicit BlockAllocator(std::shared_ptr<BlockRoom> room) : room_(std::move(room)) {}

  T* allocate(size_t count) {
    void* block = room_ ? room_->take(count * sizeof(T)) : nullptr;
    return static_cast<T*>(block != nullptr ? block : ::operator new(count * sizeof(T)));
  }
  void deallocate(T* data, size_t) noexcept {
    if (!room_ || !room_->give_back(data)) ::operator delete(data);
  }
  bool operator==(const BlockAllocator& other) const { return room_ == other.room_; }

 private:
  std::shared_ptr<BlockRoom> room_;
};

}  // namespace tolvek
