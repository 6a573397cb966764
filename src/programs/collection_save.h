// Saving the records to a file as the user asked, once any question about
// replacing it is answered.
#pragma once

#include <string>

namespace tolvek {

// Asks before replacing what confirm_replacing asks about, then saves. Goes
// to the main menu when the user declines, with the failure's message when
// the save fails; returns once the records are saved.
void save_collection(const std::string& path, const std::string& loaded);

}  // namespace tolvek
