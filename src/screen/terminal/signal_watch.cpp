#include "screen/terminal/resize_watch.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace tolvek {

namespace {

int write_fd = -1;
struct sigaction previous_action {};

void note_resize(int) {
  const int saved_errno = errno;
  const char byte = 1;
  (void)!write(write_fd, &byte, 1);  // a full pipe already says it
  errno = saved_errno;
}

}  // namespace

ResizeWatch::ResizeWatch() {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return;
  read_fd_ = fds[0];
  write_fd = fds[1];
  struct sigaction action {};
  action.sa_handler = note_resize;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  sigaction(SIGWINCH, &action, &previous_action);
}

ResizeWatch::~ResizeWatch() {
  if (read_fd_ < 0) return;
  sigaction(SIGWINCH, &previous_action, nullptr);
  close(write_fd);
  close(read_fd_);
  write_fd = -1;
}

bool ResizeWatch::take() {
  bool resized = false;
  char bytes[64];
  while (read_fd_ >= 0 && read(read_fd_, bytes, sizeof bytes) > 0) resized = true;
  return resized;
}

}  // namespace tolvek
