// Notices changes of the terminal's size (SIGWINCH) through a pipe that
// poll() can wait on together with the keyboard.
#pragma once

namespace tolvek {

class ResizeWatch {
 public:
  ResizeWatch();
  ~ResizeWatch();
  ResizeWatch(const ResizeWatch&) = delete;
  ResizeWatch& operator=(const ResizeWatch&) = delete;

  // Readable after a resize.
  int fd() const { return read_fd_; }
  // True when the size may have changed since the last call.
  bool take();

 private:
  int read_fd_ = -1;
};

}  // namespace tolvek
