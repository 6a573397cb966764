// The program's spine: start-up, then every destination turned into the
// next screen until the exit sequence ends the run.
#pragma once

#include <string>
#include <vector>

#include "screen/console.h"

namespace tolvek {

// The Workspace in use as a fresh run has it, the module's defaults not yet
// applied and no console attached; the seams keep their stand-ins.
void start_fresh();

// Runs the whole program on the console; returns the exit status.
// `arguments` excludes the program name.
int run_tolvek(Console& console, const std::vector<std::string>& arguments);

}  // namespace tolvek
