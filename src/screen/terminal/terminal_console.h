// The console on a real terminal: the grid drawn with terminfo, keys decoded
// from the terminal's bytes, the terminal in raw mode while the program runs
// and back in its normal modes on every way out.
#pragma once

#include <csignal>
#include <deque>
#include <string>
#include <termios.h>

#include "screen/console.h"
#include "screen/terminal/key_reader.h"
#include "screen/terminal/screen_painter.h"
#include "screen/terminal/signal_watch.h"
#include "screen/terminal/terminfo_entry.h"

namespace tolvek {

class TerminalConsole : public Console {
 public:
  // Takes over the terminal on standard input and output. Throws
  // TerminalUnavailable when they are no terminal it can draw on.
  TerminalConsole();
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  bool monochrome() const override { return painter_.capabilities().colours == ColourMode::MONOCHROME; }
  void present(const ScreenGrid& grid, const CursorView& cursor) override;
  Key read_key() override;
  bool key_waiting() override;
  void flush_keys() override;
  uint8_t shift_state() override;
  void bell() override;
  void release_terminal() override;
  void reclaim_terminal() override;
  void redraw_all() override;

  // Leaves the terminal as the program's last frame left it, in its normal
  // modes. Idempotent; also run at exit() and by the destructor.
  void restore_terminal();

 private:
  void send(const std::string& bytes) const;
  void update_size();
  bool too_small() const;
  // Draws the whole frame again, or the notice that the terminal is too small.
  void redraw();
  // After a stop: raw modes again and the whole grid drawn anew, unless the
  // program was continued in the background or a child has the terminal.
  void take_back_after_stop();
  void wait_for_input();
  // Keys typed while the notice shows wait for the grid; Ctrl-C twice there
  // leaves, since the window may be too small for good.
  void hold_keys_at_notice();
  [[noreturn]] void leave_at_notice();
  void child_output_seen();
  [[noreturn]] void terminal_gone();

  const int in_;
  const int out_;
  termios normal_modes_{};
  TerminfoEntry terminfo_;
  ScreenPainter painter_;
  KeyReader keys_;
  SignalWatch resize_{SIGWINCH};
  SignalWatch continued_{SIGCONT};
  std::string bell_;
  ScreenGrid frame_{};
  CursorView cursor_{};
  bool framed_ = false;
  int rows_ = SCREEN_ROWS;
  int columns_ = SCREEN_COLUMNS;
  bool held_ = false;
  bool notice_shown_ = false;
  std::deque<Key> held_keys_;
  int ctrl_c_at_notice_ = 0;
  bool child_output_ = false;
  uint8_t insert_ = 0;
};

}  // namespace tolvek
