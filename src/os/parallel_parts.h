// Work split over the machine's cores for the length of one call.
#pragma once

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace tolvek {

// The cores this process may run on (taskset and cpusets may allow fewer
// than the machine has).
size_t machine_cores();

// Runs work(0) to work(parts - 1) at once, work(0) on this thread; each
// has ended when it returns. A part no thread (or no memory for one) can be
// made for runs here.
template <class Work>
void run_parts(size_t parts, const Work& work) {
  std::vector<std::jthread> helpers;
  size_t started = 1;
  try {
    helpers.reserve(parts > 0 ? parts - 1 : 0);
    for (; started < parts; ++started) helpers.emplace_back(work, started);
  } catch (const std::system_error&) {
  } catch (const std::bad_alloc&) {
  }
  if (parts > 0) work(0);
  for (size_t part = started; part < parts; ++part) work(part);
}

// Threads kept for a stretch of work done in many steps, so that each step
// does not pay for making its own (a millisecond for a dozen). While a
// Use of it lasts, run_pieces on that thread hands its pieces to the pool.
class PartPool {
 public:
  // Helper threads, as many as can be made up to `helpers`.
  explicit PartPool(size_t helpers);
  ~PartPool();
  PartPool(const PartPool&) = delete;
  PartPool& operator=(const PartPool&) = delete;

  size_t helpers() const { return helpers_.size(); }
  // Runs work(0) to work(count - 1) on the helpers and this thread; each
  // has ended when it returns. A helper that wakes late finds nothing left
  // and is not waited for.
  void run(size_t count, const std::function<void(size_t)>& work);

  class Use {
   public:
    explicit Use(PartPool& pool);
    ~Use();
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;

   private:
    PartPool* before_;
  };
  // The pool in use on this thread, or null.
  static PartPool* in_use();

 private:
  struct Job;
  void serve();

  std::mutex lock_;
  std::condition_variable started_;
  std::shared_ptr<Job> job_;  // the latest, under lock_
  uint64_t jobs_ = 0;         // how many have started, under lock_
  // The same, read without the lock by helpers that wait for the next job
  // a little while awake before they sleep.
  std::atomic<uint64_t> posted_{0};
  const bool awake_;  // whether threads wait for the next job awake first
  bool stopping_ = false;
  std::vector<std::thread> helpers_;
};

// A helper for each of the machine's cores but one, made at its first use
// and kept, asleep between uses, for the rest of the process: joining a
// pool's threads at the end of a load took longer than its parse.
PartPool& machine_pool();

// Runs work(0) to work(count - 1) on up to `threads` threads, this one
// among them (or on the pool in use), each taking the next piece that none
// has taken: a thread the machine holds back then delays few pieces. Each
// has ended when it returns.
template <class Work>
void run_pieces(size_t count, size_t threads, const Work& work) {
  if (PartPool* pool = PartPool::in_use(); pool != nullptr && count > 1) {
    pool->run(count, work);
    return;
  }
  std::atomic<size_t> next{0};
  run_parts(std::min(count, std::max<size_t>(threads, 1)), [&](size_t) {
    for (size_t i = next++; i < count; i = next++) work(i);
  });
}

}  // namespace tolvek
