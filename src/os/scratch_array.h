// Large arrays that live for one step of a load, a save or a sort, straight
// from the system: freeing one gives its pages back at once, where the heap
// would keep them (and would keep later blocks of that size for itself).
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace tolvek {

template <class T>
class ScratchArray {
  static_assert(std::is_trivially_copyable_v<T> || std::is_nothrow_move_constructible_v<T>);

 public:
  ScratchArray() = default;
  // Room for `size` elements: zero bytes, and for a type that is not
  // trivially copyable, no objects until the user makes them in place.
  // Throws std::bad_alloc.
  explicit ScratchArray(size_t size) : size_(size) {
    if (size == 0) return;
    void* start = ::mmap(nullptr, bytes(), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (start == MAP_FAILED) throw std::bad_alloc();
    data_ = static_cast<T*>(start);
  }
  ScratchArray(ScratchArray&& other) noexcept
      : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}
  ScratchArray& operator=(ScratchArray&& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    return *this;
  }
  ScratchArray(const ScratchArray&) = delete;
  ScratchArray& operator=(const ScratchArray&) = delete;
  ~ScratchArray() {
    if (data_ != nullptr) ::munmap(data_, bytes());
  }

  T* data() { return data_; }
  const T* data() const { return data_; }
  size_t size() const { return size_; }
  T& operator[](size_t i) { return data_[i]; }
  const T& operator[](size_t i) const { return data_[i]; }

  // The same pages as `size` elements of U (no more bytes than these),
  // those past them given back. The elements' bytes stay as they are.
  template <class U>
  ScratchArray<U> reused_as(size_t size) && {
    const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    const size_t kept = (size * sizeof(U) + page - 1) / page * page;
    const size_t all = (bytes() + page - 1) / page * page;
    ScratchArray<U> reused;
    if (data_ == nullptr) return reused;
    if (kept < all) ::munmap(reinterpret_cast<char*>(data_) + kept, all - kept);
    if (kept == 0) {
      data_ = nullptr;
      size_ = 0;
      return reused;
    }
    reused.data_ = reinterpret_cast<U*>(std::exchange(data_, nullptr));
    reused.size_ = size;
    size_ = 0;
    return reused;
  }

 private:
  template <class>
  friend class ScratchArray;

  size_t bytes() const { return size_ * sizeof(T); }

  T* data_ = nullptr;
  size_t size_ = 0;
};

}  // namespace tolvek
