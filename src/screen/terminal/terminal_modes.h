// The terminal's line discipline: the raw modes the program runs in, made
// from the modes it found.
#pragma once

#include <termios.h>

namespace tolvek {

// No echo, no line editing, and no key taken by the line discipline: Ctrl-C,
// Ctrl-Z, Ctrl-S, Ctrl-Q, Ctrl-V and Ctrl-J reach the program; Enter stays CR.
termios raw_modes(termios modes);

// Sets the modes, retrying when a signal interrupts.
void set_modes(int fd, const termios& modes);

}  // namespace tolvek
