#include "os/parallel_parts.h"

#include <pthread.h>
#include <sched.h>
#include <signal.h>

#include <chrono>
#include <thread>

namespace tolvek {

namespace {

thread_local PartPool* pool_in_use = nullptr;

// Work split in many steps posts the next step within this time, most
// often: a thread that waits this long awake before it sleeps takes it at
// once, where many woken from sleep at once came a good part of a step
// late, one after another. With few helpers the wake costs little, and a
// thread awake only takes time from others on the same cores.
constexpr auto AWAKE = std::chrono::microseconds(100);
constexpr size_t AWAKE_HELPERS_MIN = 3;

// Whether `done` becomes true within AWAKE.
template <class Done>
bool comes_soon(const Done& done) {
  const auto until = std::chrono::steady_clock::now() + AWAKE;
  for (int i = 0;; ++i) {
    if (done()) return true;
    if (i % 64 == 63 && std::chrono::steady_clock::now() > until) return false;
    std::this_thread::yield();
  }
}

}  // namespace

size_t machine_cores() {
  cpu_set_t allowed;
  if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0) return std::max(1, CPU_COUNT(&allowed));
  return std::max(1u, std::thread::hardware_concurrency());
}

// One run: a helper keeps it alive while it looks for a piece, so that one
// that wakes after the run has ended finds every piece taken.
struct PartPool::Job {
  const std::function<void(size_t)>* work;
  size_t count;
  std::atomic<size_t> next{0};
  std::atomic<size_t> done{0};

  void take_pieces() {
    for (size_t i = next++; i < count; i = next++) {
      (*work)(i);
      if (++done == count) done.notify_all();
    }
  }
};

PartPool::PartPool(size_t helpers) : awake_(helpers >= AWAKE_HELPERS_MIN) {
  helpers_.reserve(helpers);
  // The helpers start with every signal blocked but a fault's, so that
  // the signals sent to the process reach the thread that runs the
  // program, never a helper that sleeps beside it while the records change.
  sigset_t blocked, before;
  sigfillset(&blocked);
  for (const int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS}) sigdelset(&blocked, fault);
  pthread_sigmask(SIG_BLOCK, &blocked, &before);
  try {
    while (helpers_.size() < helpers) helpers_.emplace_back([this] { serve(); });
  } catch (const std::system_error&) {
  } catch (const std::bad_alloc&) {
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

PartPool::~PartPool() {
  {
    const std::lock_guard<std::mutex> hold(lock_);
    stopping_ = true;
  }
  started_.notify_all();
  for (std::thread& helper : helpers_) helper.join();
}

void PartPool::serve() {
  uint64_t seen = 0;
  for (;;) {
    std::shared_ptr<Job> job;
    if (awake_) comes_soon([&] { return posted_.load(std::memory_order_acquire) != seen; });
    {
      std::unique_lock<std::mutex> hold(lock_);
      started_.wait(hold, [&] { return stopping_ || jobs_ != seen; });
      if (stopping_) return;
      seen = jobs_;
      job = job_;
    }
    job->take_pieces();
  }
}

void PartPool::run(size_t count, const std::function<void(size_t)>& work) {
  const auto job = std::make_shared<Job>();
  job->work = &work;
  job->count = count;
  if (!helpers_.empty() && count > 1) {
    {
      const std::lock_guard<std::mutex> hold(lock_);
      job_ = job;
      posted_.store(++jobs_, std::memory_order_release);
    }
    started_.notify_all();
  }
  job->take_pieces();
  if (awake_) comes_soon([&] { return job->done.load() >= count; });
  for (size_t done = job->done.load(); done < count; done = job->done.load()) job->done.wait(done);
}

PartPool& machine_pool() {
  static PartPool pool(machine_cores() - 1);
  return pool;
}

PartPool::Use::Use(PartPool& pool) : before_(pool_in_use) { pool_in_use = &pool; }

PartPool::Use::~Use() { pool_in_use = before_; }

PartPool* PartPool::in_use() { return pool_in_use; }

}  // namespace tolvek
