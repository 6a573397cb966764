// The question before a save replaces a file that the records in memory did
// not come from whole, or that has changed on disk since.
#pragma once

#include <string>

namespace tolvek {

// Whether saving the records to `path` may go on: at once unless it
// would replace the collection's file that someone changed, replaced or
// deleted since it was loaded or last saved, the loaded file that its load
// had to cut, or an existing file other than `loaded` (Save As passes the
// collection's own path; Save and Exit pass `path` itself). Otherwise asks:
// true when the user chose to replace it.
[[nodiscard]] bool confirm_replacing(const std::string& path, const std::string& loaded);

}  // namespace tolvek
