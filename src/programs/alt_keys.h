// The commands of Alt-F1 to Alt-F10: running them, and entering them.
#pragma once

#include <cstdint>
#include <string>

namespace tolvek {

// Runs the command stored for Alt-F(k + 1); never returns.
// current_path names the collection, written and read again around a
// command that is not one of the family.
[[noreturn]] void run_alt_key(int k, const std::string& current_path);
// How many times an Alt-F command has had the records cleared and loaded
// again: a screen showing a record of the list before must look it up anew.
extern uint32_t records_reloaded;
// The Alt-F command entry; never returns.
[[noreturn]] void edit_alt_key();
// Whether the commands read from TOLVEK.QOB may run: false when the file is
// not the user's own (is_own_file), and then Alt-F says so and runs only
// the commands entered in this run. Forgets which those were.
void trust_profile_commands(bool trusted);

}  // namespace tolvek
