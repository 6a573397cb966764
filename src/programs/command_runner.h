// Handing the screen and the machine to another program, and coming back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "os/message_id.h"

namespace tolvek {

// Who made the command: a command built from the family's table never
// pauses; any other pauses unless it begins with exactly "QO".
enum class CommandSource { family_table, user };

// What became of a command: run, or the step that failed. Each failure
// stops the steps after it.
enum class CommandResult : uint8_t {
  ran,
  settings_not_written,  // QOVIEW.QOB, before the command: nothing was run
  failed,                // the command itself: nothing is read back
  macros_not_read,       // QOMACT.HLP, after the macro editor
  settings_not_read,     // QOVIEW.QOB, after the command
};
// The message that says why a command failed: "Write error", "Buffer full",
// "FEATURES MENU" or "Read error".
MessageId failure_message(CommandResult result);

// Runs command and returns once the screen is the program's again.
[[nodiscard]] CommandResult run_command(const std::string& command, CommandSource source);

// What every child finds in its environment ("NAME=value"), set at start-up;
// TOLVEK_FILE, the collection's file while there are records to save to it, is
// added to it for each command.
std::vector<std::string>& child_environment();

}  // namespace tolvek
