#include "screen/terminal/signal_watch.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace tolvek {

namespace {

// The pipe each watched signal writes to; only the handler of a signal that
// is being watched reads its entry.
int write_fds[NSIG];
struct sigaction previous_actions[NSIG];

void note_signal(int signal_number) {
  const int saved_errno = errno;
  const char byte = 1;
  (void)!write(write_fds[signal_number], &byte, 1);  // a full pipe already says it
  errno = saved_errno;
}

}  // namespace

SignalWatch::SignalWatch(int signal_number) : signal_number_(signal_number) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return;
  read_fd_ = fds[0];
  write_fds[signal_number] = fds[1];
  struct sigaction action {};
  action.sa_handler = note_signal;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  sigaction(signal_number, &action, &previous_actions[signal_number]);
}

SignalWatch::~SignalWatch() {
  if (read_fd_ < 0) return;
  sigaction(signal_number_, &previous_actions[signal_number_], nullptr);
  close(write_fds[signal_number_]);
  close(read_fd_);
}

bool SignalWatch::take() {
  bool came = false;
  char bytes[64];
  while (read_fd_ >= 0 && read(read_fd_, bytes, sizeof bytes) > 0) came = true;
  return came;
}

}  // namespace tolvek
