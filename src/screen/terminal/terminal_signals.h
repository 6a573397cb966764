// Puts the terminal back in its normal modes when the program dies of a
// signal (a crash, SIGTERM, SIGHUP, SIGINT or SIGQUIT) or is stopped
// (SIGTSTP, SIGTTIN, SIGTTOU). The handlers restore the modes, write a
// prepared reset string and die or stop by the same signal. Before dying
// they remove the temporary file of a save under way and run the action
// given to at_fatal_signal (os/fatal_signal.h); SIGTERM, SIGHUP, SIGINT and
// SIGQUIT wait while an EndingSignalsWait lasts.
#pragma once

#include <string_view>
#include <termios.h>

namespace tolvek {

// Installs the handlers: they set `normal_modes` on `modes_fd` and write
// `reset` to `output_fd`. Signals ignored at this moment (a program started
// with nohup) stay ignored.
void guard_terminal(int modes_fd, int output_fd, const termios& normal_modes, std::string_view reset);

// While a child program has the terminal the handlers leave it alone.
void set_terminal_held(bool held);

// Puts back the handlers found by guard_terminal.
void unguard_terminal();

}  // namespace tolvek
