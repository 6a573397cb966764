#include "screen/terminal/terminal_console.h"

#include <cerrno>
#include <cstdlib>
#include <langinfo.h>
#include <linux/kd.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "os/atomic_file.h"
#include "os/fatal_signal.h"
#include "screen/pc_keys.h"
#include "screen/terminal/terminal_modes.h"
#include "screen/terminal/terminal_signals.h"

namespace tolvek {

namespace {

TerminalConsole* live_console = nullptr;

// The program may end through exit() without unwinding to the console's owner.
void restore_at_exit() {
  if (live_console != nullptr) live_console->restore_terminal();
}

termios normal_modes_of(int in, int out) {
  termios modes{};
  if (!isatty(out) || tcgetattr(in, &modes) != 0) {
    throw TerminalUnavailable("standard input and output must be a terminal");
  }
  return modes;
}

bool utf8_locale() { return std::string_view(nl_langinfo(CODESET)) == "UTF-8"; }

bool no_color() {
  const char* value = std::getenv("NO_COLOR");
  return value != nullptr && *value != '\0';
}

// What Backspace sends: the erase character, else what terminfo says.
uint8_t backspace_byte(const termios& modes, const TerminfoEntry& terminfo) {
  const cc_t erase = modes.c_cc[VERASE];
  if (erase == 8 || erase == 127) return erase;
  return terminfo.string("kbs") == "\b" ? 8 : 127;
}

// Caps Lock and Num Lock, where the terminal can tell: only the Linux
// console can.
uint8_t lock_keys(int fd) {
  char flags = 0;
  if (ioctl(fd, KDGKBLED, &flags) != 0) return 0;
  return static_cast<uint8_t>(((flags & K_CAPSLOCK) ? SHIFT_CAPS_LOCK : 0) |
                              ((flags & K_NUMLOCK) ? SHIFT_NUM_LOCK : 0));
}

// What the hang-up's handler does once the terminal is restored, ending
// with status 1 instead of the signal.
[[noreturn]] void end_as_on_hang_up() {
  // A hang-up or kill meanwhile would start the rescue again over this one.
  sigset_t endings;
  sigemptyset(&endings);
  for (const int signal_number : {SIGHUP, SIGTERM, SIGINT, SIGQUIT}) sigaddset(&endings, signal_number);
  sigprocmask(SIG_BLOCK, &endings, nullptr);
  remove_unfinished_save();
  run_fatal_signal_action();
  std::exit(EXIT_FAILURE);
}

bool cursor_on_grid(const CursorView& cursor) {
  return cursor.visible && cursor.row >= 0 && cursor.row < SCREEN_ROWS && cursor.column >= 0 &&
         cursor.column < SCREEN_COLUMNS;
}

}  // namespace

TerminalConsole::TerminalConsole()
    : in_(STDIN_FILENO),
      out_(STDOUT_FILENO),
      normal_modes_(normal_modes_of(in_, out_)),
      terminfo_(nullptr, out_),
      painter_(paint_capabilities(terminfo_, utf8_locale(), no_color())),
      keys_(in_, KeyDecoder([this](const std::string& name) { return terminfo_.string(name.c_str()); },
                            backspace_byte(normal_modes_, terminfo_), utf8_locale())) {
  bell_ = terminfo_.string("bel");
  if (bell_.empty()) bell_ = "\a";
  const std::string reset_on_signal = painter_.reset() + painter_.cursor_to(SCREEN_ROWS - 1, 0) + "\r\n";
  guard_terminal(in_, out_, normal_modes_, reset_on_signal);
  set_modes(in_, raw_modes(normal_modes_));
  held_ = true;
  send(painter_.capabilities().enable_line_drawing);
  update_size();

  static const bool registered = std::atexit(restore_at_exit) == 0;
  (void)registered;
  live_console = this;
}

TerminalConsole::~TerminalConsole() {
  restore_terminal();
  unguard_terminal();
  live_console = nullptr;
}

void TerminalConsole::present(const ScreenGrid& grid, const CursorView& cursor) {
  frame_ = grid;
  cursor_ = cursor;
  framed_ = true;
  if (!held_) return;
  if (continued_.take()) take_back_after_stop();
  if (too_small()) {
    if (!notice_shown_) redraw();
    return;
  }
  std::string out;
  painter_.paint(frame_, cursor_, out);
  send(out);
}

Key TerminalConsole::read_key() {
  while (too_small() || (held_keys_.empty() && !keys_.has_key())) wait_for_input();
  Key key{};
  if (held_keys_.empty()) {
    key = keys_.take();
  } else {
    key = held_keys_.front();
    held_keys_.pop_front();
  }
  if (key == Key{0, SCAN_INS}) insert_ ^= SHIFT_INSERT;
  child_output_seen();
  return key;
}

bool TerminalConsole::key_waiting() {
  if (!keys_.read_available()) terminal_gone();
  return !held_keys_.empty() || keys_.has_key();
}

void TerminalConsole::flush_keys() {
  keys_.flush();
  held_keys_.clear();
  child_output_seen();
}

uint8_t TerminalConsole::shift_state() { return static_cast<uint8_t>(insert_ | lock_keys(in_)); }

void TerminalConsole::bell() { send(bell_); }

void TerminalConsole::release_terminal() {
  if (!held_) return;
  held_ = false;
  set_terminal_held(false);
  set_modes(in_, normal_modes_);
  // The child's output starts where the program left the cursor.
  std::string out = painter_.reset();
  if (cursor_on_grid(cursor_) && !too_small()) out += painter_.cursor_to(cursor_.row, cursor_.column);
  send(out);
}

void TerminalConsole::reclaim_terminal() {
  if (held_) return;
  // A stop while the child ran asks for no repaint: what it wrote stays.
  continued_.take();
  set_modes(in_, raw_modes(normal_modes_));
  held_ = true;
  set_terminal_held(true);
  painter_.forget_modes();
  send(painter_.capabilities().enable_line_drawing);
  const bool resized = resize_.take();
  update_size();
  if (resized || too_small()) {
    redraw();
  } else {
    // What the child wrote stays on screen, under what the program draws
    // next, until the user has answered with a key.
    child_output_ = true;
  }
}

void TerminalConsole::redraw_all() {
  child_output_ = true;
  child_output_seen();
}

void TerminalConsole::restore_terminal() {
  if (!held_) return;
  held_ = false;
  set_terminal_held(false);
  // Modes first, so that an interrupted reset still leaves a usable terminal.
  set_modes(in_, normal_modes_);
  std::string out = painter_.reset();
  if (framed_ && !too_small()) {
    // The last frame stays; the shell continues at the program's cursor.
    out += cursor_on_grid(cursor_) ? painter_.cursor_to(cursor_.row, cursor_.column)
                                   : painter_.cursor_to(SCREEN_ROWS - 1, 0) + "\r\n";
  } else if (notice_shown_) {
    out += "\r\n";  // below the notice
  }
  send(out);
}

void TerminalConsole::send(const std::string& bytes) const {
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = write(out_, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // the terminal is gone; nothing left to show it
    written += static_cast<size_t>(n);
  }
}

bool TerminalConsole::too_small() const { return rows_ < SCREEN_ROWS || columns_ < SCREEN_COLUMNS; }

void TerminalConsole::update_size() {
  winsize size{};
  if (ioctl(out_, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return;
  rows_ = size.ws_row;
  columns_ = size.ws_col;
}

void TerminalConsole::redraw() {
  std::string out;
  const bool shown_before = notice_shown_;
  notice_shown_ = too_small();
  if (notice_shown_ && !shown_before) ctrl_c_at_notice_ = 0;
  if (notice_shown_) {
    painter_.paint_size_notice(rows_, columns_, out);
  } else if (framed_) {
    painter_.repaint_all();
    painter_.paint(frame_, cursor_, out);
  }
  send(out);
}

void TerminalConsole::take_back_after_stop() {
  if (!held_ || tcgetpgrp(in_) != getpgrp()) return;
  set_modes(in_, raw_modes(normal_modes_));
  // The shell may have reset colours and line drawing, and its "Stopped"
  // line is on the screen.
  painter_.forget_modes();
  send(painter_.capabilities().enable_line_drawing);
  update_size();
  redraw();
}

void TerminalConsole::wait_for_input() {
  pollfd fds[3] = {{resize_.fd(), POLLIN, 0}, {continued_.fd(), POLLIN, 0}, {in_, POLLIN, 0}};
  if (poll(fds, 3, -1) < 0) {
    if (errno == EINTR) return;
    terminal_gone();
  }
  if ((fds[1].revents & POLLIN) && continued_.take()) take_back_after_stop();
  // Terminals may reflow or clear on any resize: draw everything again.
  if ((fds[0].revents & POLLIN) && resize_.take()) {
    update_size();
    redraw();
  }
  if (fds[2].revents == 0) return;
  if (!keys_.read_available()) terminal_gone();
  if (too_small()) hold_keys_at_notice();
}

void TerminalConsole::hold_keys_at_notice() {
  while (keys_.has_key()) {
    const Key key = keys_.take();
    if (key.ch != KEY_CTRL_C) {
      held_keys_.push_back(key);
    } else if (++ctrl_c_at_notice_ == 2) {
      leave_at_notice();
    }
  }
}

void TerminalConsole::leave_at_notice() {
  restore_terminal();
  end_as_on_hang_up();
}

void TerminalConsole::child_output_seen() {
  if (!child_output_) return;
  child_output_ = false;
  painter_.repaint_all();
}

void TerminalConsole::terminal_gone() {
  // Nobody can answer any more: end as a hang-up does, through its handler.
  raise(SIGHUP);
  // SIGHUP was ignored when the program started (nohup): end all the same,
  // with what its handler would have done.
  end_as_on_hang_up();
}

}  // namespace tolvek
