#pragma once

#include "os/control_codes.h"

namespace tolvek {

// Shows the main menu with the code's message and carries out the choice;
// returns only after New, Open and Clear Memory.
void run_main_menu(ControlCode code);

}  // namespace tolvek
