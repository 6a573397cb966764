// A console without a terminal, for tests: keys come from a script, the grid
// shown last can be read back. When the script runs out, read_key throws
// KeyScriptEnded so that a scenario ends where its keys end.
#pragma once

#include <deque>
#include <functional>

#include "os/control_codes.h"
#include "screen/console.h"

namespace tolvek {

// Ends the program as its exit would, with the status -1.
struct KeyScriptEnded : ProgramEnd {
  KeyScriptEnded() : ProgramEnd(-1) {}
};

class MemoryConsole : public Console {
 public:
  explicit MemoryConsole(bool monochrome = false) : monochrome_(monochrome) {}

  void push_key(Key key) { keys_.push_back({key, {}}); }
  // Runs `action` when the script reaches it, as if the user did something
  // outside the program between two keys.
  void push_action(std::function<void()> action) { keys_.push_back({{}, std::move(action)}); }
  const ScreenGrid& shown() const { return shown_; }
  const CursorView& shown_cursor() const { return cursor_; }
  int bells() const { return bells_; }
  int releases() const { return releases_; }
  bool released() const { return released_; }

  bool monochrome() const override { return monochrome_; }
  void present(const ScreenGrid& grid, const CursorView& cursor) override;
  Key read_key() override;
  // Keys up to the next action of the script count as typed ahead.
  bool key_waiting() override { return !keys_.empty() && !keys_.front().action; }
  void flush_keys() override;
  uint8_t shift_state() override { return shift_; }
  void bell() override { ++bells_; }
  void release_terminal() override;
  void reclaim_terminal() override { released_ = false; }
  void redraw_all() override { ++redraws_; }
  int redraws() const { return redraws_; }

 private:
  bool monochrome_;
  struct ScriptStep {
    Key key;
    std::function<void()> action;
  };
  std::deque<ScriptStep> keys_;
  ScreenGrid shown_{};
  CursorView cursor_{};
  uint8_t shift_ = 0;
  int bells_ = 0;
  int releases_ = 0;
  int redraws_ = 0;
  bool released_ = false;
};

}  // namespace tolvek
