// Notices a signal (a resize, a continue after a stop) through a pipe that
// poll() can wait on together with the keyboard.
#pragma once

namespace tolvek {

class SignalWatch {
 public:
  explicit SignalWatch(int signal_number);
  ~SignalWatch();
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;

  // Readable after the signal came.
  int fd() const { return read_fd_; }
  // True when the signal came since the last call.
  bool take();

 private:
  int signal_number_;
  int read_fd_ = -1;
};

}  // namespace tolvek
