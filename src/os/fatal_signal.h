// What the handler of a signal that ends the program does last, once the
// terminal is restored: the program above the terminal back-end sets it.
#pragma once

namespace tolvek {

// The action must be async-signal-safe; nullptr for none.
void at_fatal_signal(void (*action)());

// Runs it, unless records are in motion (a crash then: the action would
// write them half moved). Called only from that handler.
void run_fatal_signal_action();

// While one lasts, a signal that ends the program from outside (SIGTERM,
// SIGHUP, SIGINT, SIGQUIT) waits, and is raised again on this thread when
// the last one ends: for a change that the action must see whole.
class EndingSignalsWait {
 public:
  EndingSignalsWait();
  ~EndingSignalsWait();
  EndingSignalsWait(const EndingSignalsWait&) = delete;
  EndingSignalsWait& operator=(const EndingSignalsWait&) = delete;
};

// The same while the records that the action writes are being moved and
// are not whole; a crash meanwhile runs no action.
class RecordsInMotion {
 public:
  RecordsInMotion();
  ~RecordsInMotion();
  RecordsInMotion(const RecordsInMotion&) = delete;
  RecordsInMotion& operator=(const RecordsInMotion&) = delete;

 private:
  EndingSignalsWait waiting_;
};

// Called by the handler of such a signal first: true when the signal is to
// wait (or has been taken back by the end of the wait, which raises it),
// and the handler returns at once. Async-signal-safe.
bool ending_signal_waits(int signal_number);

}  // namespace tolvek
