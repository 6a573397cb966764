// Reads the terminal's bytes and hands them out as PC keys, waiting the
// short Esc delay where a sequence may still be arriving.
#pragma once

#include <optional>
#include <string>

#include "screen/terminal/key_decoder.h"

namespace tolvek {

class KeyReader {
 public:
  // Time for the rest of a sequence after its first bytes; a lone Esc is
  // taken as the Esc key after this.
  static constexpr int ESC_DELAY_MS = 25;

  KeyReader(int fd, KeyDecoder decoder) : fd_(fd), decoder_(std::move(decoder)) {}

  // Takes in what the terminal has sent, without waiting. False when the
  // terminal is gone (hang-up, end of input).
  bool read_available();
  // True when a whole key has arrived.
  bool has_key();
  // The key has_key found.
  Key take();
  // Discards every byte received and pending.
  void flush();

 private:
  bool wait_and_read(int timeout_ms);

  int fd_;
  KeyDecoder decoder_;
  std::string pending_;
  std::optional<Key> ready_;
  bool gone_ = false;
};

}  // namespace tolvek
