/*
 * Gathers terminal bytes in pending_ and decodes them one key at a time into ready_. Callers take
 * in input with read_available, then ask has_key, and may call take only after it has returned
 * true.
 */
#include "screen/terminal/key_reader.h"

#include <cerrno>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace tolvek {

bool KeyReader::read_available() {
  while (wait_and_read(0)) {
  }
  return !gone_;
}

bool KeyReader::has_key() {
  // Stops at the first key, leaving later bytes in pending_ for the next call; ignored sequences
  // are erased and the loop goes on.
  while (!ready_ && !pending_.empty()) {
    Decoded decoded = decoder_.decode(pending_, false);
    if (decoded.kind == Decoded::NEED_MORE) {
      if (wait_and_read(ESC_DELAY_MS)) continue;
      decoded = decoder_.decode(pending_, true);
      // A character split across reads stays until its last byte comes.
      if (decoded.kind == Decoded::NEED_MORE) break;
    }
    if (decoded.kind == Decoded::KEY) ready_ = decoded.key;
    pending_.erase(0, decoded.length);
  }
  return ready_.has_value();
}

Key KeyReader::take() {
  const Key key = *ready_;
  ready_.reset();
  return key;
}

void KeyReader::flush() {
  tcflush(fd_, TCIFLUSH);
  pending_.clear();
  ready_.reset();
}

bool KeyReader::wait_and_read(int timeout_ms) {
  pollfd poll_fd{fd_, POLLIN, 0};
  const int ready = poll(&poll_fd, 1, timeout_ms);
  if (ready < 0 && errno == EINTR) return wait_and_read(timeout_ms);
  if (ready < 0) gone_ = true;  // no terminal left to wait on
  if (ready <= 0) return false;
  char bytes[256];
  const ssize_t n = read(fd_, bytes, sizeof bytes);
  // Nothing was read, but the terminal is still there: true makes the caller try again.
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return true;
  if (n <= 0) {
    gone_ = true;
    return false;
  }
  pending_.append(bytes, static_cast<size_t>(n));
  return true;
}

}  // namespace tolvek
