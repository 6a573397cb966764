// Work split over the machine's cores for the length of one call.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <system_error>
#include <thread>
#include <vector>

namespace tolvek {

inline size_t machine_cores() { return std::max(1u, std::thread::hardware_concurrency()); }

// Runs work(0) to work(parts - 1) at once, work(0) on this thread; each
// has ended when it returns. A part no thread can be made for runs here.
template <class Work>
void run_parts(size_t parts, const Work& work) {
  std::vector<std::jthread> helpers;
  helpers.reserve(parts > 0 ? parts - 1 : 0);
  size_t started = 1;
  try {
    for (; started < parts; ++started) helpers.emplace_back(work, started);
  } catch (const std::system_error&) {
  }
  if (parts > 0) work(0);
  for (size_t part = started; part < parts; ++part) work(part);
}

// Runs work(0) to work(count - 1) on up to `threads` threads, this one
// among them, each taking the next piece that none has taken: a thread the
// machine holds back then delays few pieces. Each has ended when it returns.
template <class Work>
void run_pieces(size_t count, size_t threads, const Work& work) {
  std::atomic<size_t> next{0};
  run_parts(std::min(count, std::max<size_t>(threads, 1)), [&](size_t) {
    for (size_t i = next++; i < count; i = next++) work(i);
  });
}

}  // namespace tolvek
