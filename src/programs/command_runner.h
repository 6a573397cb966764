// Handing the screen and the machine to another program, and coming back.
#pragma once

#include <string>
#include <vector>

#include "os/control_codes.h"

namespace tolvek {

// Who made the command: a command built from the family's table never
// pauses; any other pauses unless it begins with exactly "QO".
enum class CommandSource { family_table, user };

// Runs command and returns once the screen is the program's again, or goes
// to the main menu with "Read error" (QOVIEW.QOB), "Buffer full" (the command
// failed) or "FEATURES MENU" (QOMACT.HLP).
void run_command(const std::string& command, CommandSource source);

// What every child finds in its environment ("NAME=value"), set at start-up;
// TOLVEK_FILE, the collection's file while there are records to save to it, is
// added to it for each command.
extern std::vector<std::string> child_environment;

// How a command line is run; tests put a stand-in here.
extern int (*command_line_runner)(const std::string& command, const std::vector<std::string>& environment);

}  // namespace tolvek
