#include "os/fatal_signal.h"

namespace tolvek {

namespace {

void (*volatile last_action)() = nullptr;

}  // namespace

void at_fatal_signal(void (*action)()) { last_action = action; }

void run_fatal_signal_action() {
  if (last_action != nullptr) last_action();
}

}  // namespace tolvek
