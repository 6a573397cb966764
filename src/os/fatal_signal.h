// What the handler of a signal that ends the program does last, once the
// terminal is restored: the program above the terminal back-end sets it.
#pragma once

namespace tolvek {

// The action must be async-signal-safe; nullptr for none.
void at_fatal_signal(void (*action)());

// Runs it. Called only from that handler.
void run_fatal_signal_action();

}  // namespace tolvek
