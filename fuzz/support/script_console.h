// The console of the whole-program targets: the keys are read straight from
// the input's bytes as the program asks for them, and what it shows goes
// nowhere, as nothing reads the screen back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "screen/console.h"

namespace tolvek::fuzzing {

class ScriptConsole final : public Console {
 public:
  // One key per byte; PAUSE ends the keys typed ahead, CHARACTER makes the
  // next byte a character of any code. At most MOST_KEYS steps are read.
  static constexpr uint8_t PAUSE = 0xFE;
  static constexpr uint8_t CHARACTER = 0xFF;
  static constexpr size_t MOST_KEYS = 4000;

  explicit ScriptConsole(std::string_view script) : script_(script) {}

  bool monochrome() const override { return false; }
  void present(const ScreenGrid&, const CursorView&) override {}
  // Throws KeyScriptEnded when the script has run out.
  Key read_key() override;
  bool key_waiting() override { return !at_end() && !at_pause(); }
  void flush_keys() override;
  uint8_t shift_state() override { return shift_; }
  void bell() override {}
  void release_terminal() override {}
  void reclaim_terminal() override {}
  void redraw_all() override {}

 private:
  bool at_end() const { return next_ >= script_.size() || steps_ >= MOST_KEYS; }
  bool at_pause() const { return static_cast<uint8_t>(script_[next_]) == PAUSE; }
  Key take_key();

  std::string_view script_;
  size_t next_ = 0;   // the next byte of the script
  size_t steps_ = 0;  // keys and pauses read so far
  uint8_t shift_ = 0;
};

}  // namespace tolvek::fuzzing
