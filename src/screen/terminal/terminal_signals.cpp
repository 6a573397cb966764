#include "screen/terminal/terminal_signals.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <iterator>
#include <unistd.h>

#include "os/atomic_file.h"
#include "os/fatal_signal.h"

namespace tolvek {

namespace {

constexpr int FATAL_SIGNALS[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT,
                                 SIGTERM, SIGHUP, SIGINT, SIGQUIT};
constexpr int STOP_SIGNALS[] = {SIGTSTP, SIGTTIN, SIGTTOU};
// Those that end the program from outside: they may wait for a better moment.
constexpr int ENDING_SIGNALS[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
constexpr int FATAL_COUNT = sizeof FATAL_SIGNALS / sizeof FATAL_SIGNALS[0];
constexpr int SIGNAL_COUNT = FATAL_COUNT + sizeof STOP_SIGNALS / sizeof STOP_SIGNALS[0];

// Only what a signal handler may touch: plain data, prepared in advance.
int modes_fd_saved = -1;
int output_fd_saved = -1;
termios normal_modes_saved{};
char reset_bytes[512];
size_t reset_length = 0;
volatile sig_atomic_t terminal_held = 0;
volatile sig_atomic_t ending = 0;
int guarded[SIGNAL_COUNT];
struct sigaction previous[SIGNAL_COUNT];
bool installed[SIGNAL_COUNT];
struct sigaction stop_action {};

void give_back_terminal() {
  // Modes first: if the reset is cut short, the shell still gets a usable line.
  tcsetattr(modes_fd_saved, TCSANOW, &normal_modes_saved);
  size_t written = 0;
  while (written < reset_length) {
    const ssize_t n = write(output_fd_saved, reset_bytes + written, reset_length - written);
    if (n <= 0) break;
    written += static_cast<size_t>(n);
  }
}

void restore_and_die(int signal_number) {
  if (std::find(std::begin(ENDING_SIGNALS), std::end(ENDING_SIGNALS), signal_number) != std::end(ENDING_SIGNALS) &&
      ending_signal_waits(signal_number)) {
    return;
  }
  // A second signal while the first is handled ends the program as it is.
  if (!ending) {
    ending = 1;
    remove_unfinished_save();
    if (terminal_held) {
      terminal_held = 0;
      give_back_terminal();
    }
    run_fatal_signal_action();
  }
  signal(signal_number, SIG_DFL);
  raise(signal_number);  // delivered with the default action once the handler returns
}

// A stop (kill -TSTP, or a read or mode change from the background) leaves
// the shell a terminal in its normal modes; the console takes it back when
// it sees SIGCONT. In the background the terminal is the shell's: untouched.
void restore_and_stop(int signal_number) {
  const int saved_errno = errno;
  if (terminal_held && tcgetpgrp(modes_fd_saved) == getpgrp()) give_back_terminal();
  signal(signal_number, SIG_DFL);
  raise(signal_number);
  sigset_t pending;
  sigemptyset(&pending);
  sigaddset(&pending, signal_number);
  sigprocmask(SIG_UNBLOCK, &pending, nullptr);  // the process stops here
  sigaction(signal_number, &stop_action, nullptr);
  errno = saved_errno;
}

}  // namespace

void guard_terminal(int modes_fd, int output_fd, const termios& normal_modes, std::string_view reset) {
  modes_fd_saved = modes_fd;
  output_fd_saved = output_fd;
  normal_modes_saved = normal_modes;
  reset_length = std::min(reset.size(), sizeof reset_bytes);
  std::copy_n(reset.data(), reset_length, reset_bytes);
  terminal_held = 1;

  struct sigaction fatal_action {};
  fatal_action.sa_handler = restore_and_die;
  sigemptyset(&fatal_action.sa_mask);
  // A kill or hang-up that follows waits until the rescue is written.
  for (const int signal_number : ENDING_SIGNALS) sigaddset(&fatal_action.sa_mask, signal_number);
  // No SA_RESTART: a read stopped for reading from the background must not
  // go on blocking, in the shell's modes, once the program is continued.
  stop_action.sa_handler = restore_and_stop;
  sigemptyset(&stop_action.sa_mask);
  // One stop at a time.
  for (const int signal_number : STOP_SIGNALS) sigaddset(&stop_action.sa_mask, signal_number);

  for (int i = 0; i < SIGNAL_COUNT; ++i) {
    guarded[i] = i < FATAL_COUNT ? FATAL_SIGNALS[i] : STOP_SIGNALS[i - FATAL_COUNT];
    sigaction(guarded[i], nullptr, &previous[i]);
    installed[i] = previous[i].sa_handler != SIG_IGN;
    if (installed[i]) sigaction(guarded[i], i < FATAL_COUNT ? &fatal_action : &stop_action, nullptr);
  }
}

void set_terminal_held(bool held) { terminal_held = held ? 1 : 0; }

void unguard_terminal() {
  terminal_held = 0;
  for (int i = 0; i < SIGNAL_COUNT; ++i) {
    if (installed[i]) sigaction(guarded[i], &previous[i], nullptr);
    installed[i] = false;
  }
}

}  // namespace tolvek
