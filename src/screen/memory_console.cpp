/*
 * Plays a queue of keys and actions: read_key runs the actions ahead of the next key, while
 * flush_keys stops at the first one.
 */
#include "screen/memory_console.h"

namespace tolvek {

void MemoryConsole::present(const ScreenGrid& grid, const CursorView& cursor) {
  shown_ = grid;
  cursor_ = cursor;
}

void MemoryConsole::flush_keys() {
  while (!keys_.empty() && !keys_.front().action) keys_.pop_front();
}

Key MemoryConsole::read_key() {
  while (!keys_.empty() && keys_.front().action) {
    // Taken off the queue before it runs, so an action that reads keys doesn't meet itself again.
    const auto action = std::move(keys_.front().action);
    keys_.pop_front();
    action();
  }
  if (keys_.empty()) throw KeyScriptEnded{};
  const Key key = keys_.front().key;
  keys_.pop_front();
  if (key.ch == 0 && key.scan == 82) shift_ ^= SHIFT_INSERT;  // Ins
  return key;
}

void MemoryConsole::release_terminal() {
  released_ = true;
  ++releases_;
}

}  // namespace tolvek
