// Saving the records to a file as the user asked, once any question about
// replacing it is answered.
#pragma once

#include <optional>
#include <string>

#include "records/record_file.h"

namespace tolvek {

// Asks before replacing what confirm_replacing asks about, then saves; no
// result when the user declines, and nothing is written then.
[[nodiscard]] std::optional<SaveResult> save_collection(const std::string& path, const std::string& loaded);

}  // namespace tolvek
