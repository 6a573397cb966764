// The commands of Alt-F1 to Alt-F10: running them, and entering them.
#pragma once

#include <cstdint>
#include <string>

#include "os/message_id.h"

namespace tolvek {

// Runs the command stored for Alt-F(k + 1) and returns the message the main
// menu shows after it: its own when the key was fine, else why it stopped.
// current_path names the collection, written and read again around a
// command that is not one of the family.
[[nodiscard]] MessageId run_alt_key(int k, const std::string& current_path);
// How many times an Alt-F command has had the records cleared and loaded
// again: a screen showing a record of the list before must look it up anew.
uint32_t& records_reloaded();
inline constexpr int ALT_KEYS = 10;

// How the Alt-F command entry ended: left for the main menu, or with Enter,
// which opens the entry again.
enum class AltKeyEntry : uint8_t { left, again };
[[nodiscard]] AltKeyEntry edit_alt_key();
// Whether the commands read from TOLVEK.QOB may run: false when the file is
// not the user's own (is_own_file), and then Alt-F says so and runs only
// the commands entered in this run. Forgets which those were.
void trust_profile_commands(bool trusted);

}  // namespace tolvek
