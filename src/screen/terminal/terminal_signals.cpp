#include "screen/terminal/terminal_signals.h"

#include <algorithm>
#include <csignal>
#include <unistd.h>

namespace tolvek {

namespace {

constexpr int FATAL_SIGNALS[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT,
                                 SIGTERM, SIGHUP, SIGINT, SIGQUIT};
constexpr int SIGNAL_COUNT = sizeof FATAL_SIGNALS / sizeof FATAL_SIGNALS[0];

// Only what a signal handler may touch: plain data, prepared in advance.
int modes_fd_saved = -1;
int output_fd_saved = -1;
termios normal_modes_saved{};
char reset_bytes[512];
size_t reset_length = 0;
volatile sig_atomic_t terminal_held = 0;
struct sigaction previous[SIGNAL_COUNT];
bool installed[SIGNAL_COUNT];

void restore_and_die(int signal_number) {
  if (terminal_held) {
    terminal_held = 0;
    // Modes first: if the reset is cut short, the shell still gets a usable line.
    tcsetattr(modes_fd_saved, TCSANOW, &normal_modes_saved);
    size_t written = 0;
    while (written < reset_length) {
      const ssize_t n = write(output_fd_saved, reset_bytes + written, reset_length - written);
      if (n <= 0) break;
      written += static_cast<size_t>(n);
    }
  }
  signal(signal_number, SIG_DFL);
  raise(signal_number);  // delivered with the default action once the handler returns
}

}  // namespace

void guard_terminal(int modes_fd, int output_fd, const termios& normal_modes, std::string_view reset) {
  modes_fd_saved = modes_fd;
  output_fd_saved = output_fd;
  normal_modes_saved = normal_modes;
  reset_length = std::min(reset.size(), sizeof reset_bytes);
  std::copy_n(reset.data(), reset_length, reset_bytes);
  terminal_held = 1;

  struct sigaction action {};
  action.sa_handler = restore_and_die;
  sigemptyset(&action.sa_mask);
  for (int i = 0; i < SIGNAL_COUNT; ++i) {
    sigaction(FATAL_SIGNALS[i], nullptr, &previous[i]);
    installed[i] = previous[i].sa_handler != SIG_IGN;
    if (installed[i]) sigaction(FATAL_SIGNALS[i], &action, nullptr);
  }
}

void set_terminal_held(bool held) { terminal_held = held ? 1 : 0; }

void unguard_terminal() {
  terminal_held = 0;
  for (int i = 0; i < SIGNAL_COUNT; ++i) {
    if (installed[i]) sigaction(FATAL_SIGNALS[i], &previous[i], nullptr);
    installed[i] = false;
  }
}

}  // namespace tolvek
