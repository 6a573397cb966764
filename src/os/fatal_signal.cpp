#include "os/fatal_signal.h"

#include <atomic>
#include <csignal>

namespace tolvek {

namespace {

void (*volatile last_action)() = nullptr;

// Lock-free, and so safe in a handler on any of the threads.
std::atomic<int> waits{0};
std::atomic<int> motions{0};
std::atomic<int> waiting_signal{0};
static_assert(std::atomic<int>::is_always_lock_free);

}  // namespace

void at_fatal_signal(void (*action)()) { last_action = action; }

void run_fatal_signal_action() {
  if (last_action != nullptr && motions.load() == 0) last_action();
}

EndingSignalsWait::EndingSignalsWait() { ++waits; }

EndingSignalsWait::~EndingSignalsWait() {
  if (--waits > 0) return;
  // Whoever takes the signal back acts on it: this thread or a handler
  // that found the wait over.
  if (const int signal_number = waiting_signal.exchange(0); signal_number != 0) std::raise(signal_number);
}

RecordsInMotion::RecordsInMotion() { ++motions; }

// Before the wait ends, which may raise the signal.
RecordsInMotion::~RecordsInMotion() { --motions; }

bool ending_signal_waits(int signal_number) {
  waiting_signal.store(signal_number);
  if (waits.load() > 0) return true;
  return waiting_signal.exchange(0) == 0;
}

}  // namespace tolvek
