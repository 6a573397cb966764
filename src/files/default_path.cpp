#include "files/default_path.h"

#include "os/directory.h"
#include "os/fixed_field.h"
#include "os/module_profile.h"
#include "screen/drawing.h"
#include "screen/screen_settings.h"

namespace tolvek {

namespace {

inline constexpr size_t FILTER_PART = 12;

// The directory the default path starts with. A new profile takes the
// current directory; one too long for its field is used for this run only,
// since a cut path names another directory.
std::string default_path_directory() {
  ModuleProfile& profile = module_profile();
  std::string directory = profile.default_directory();
  // A lone "/" is the root, a directory in its own right.
  if (directory.size() >= 2 || directory == "/") return directory;
  const std::string here = current_directory();
  if (here.empty()) return directory;
  start_directory() = here;
  directory = here.ends_with('/') ? here : here + "/";
  if (directory.size() <= TEXT_MAX) profile.set_default_directory(directory);
  return directory;
}

}  // namespace

void make_default_path(std::string& path, bool quiet) {
  path = default_path_directory() + module_profile().file_filter().substr(0, FILTER_PART);
  if (quiet) return;
  fill_span(24, 0, 79, ENTRY_HELP);
  put_text_reversed("Default: ", 24, 2, ENTRY_DATA);
  put_text(path, 24, 11, ENTRY_DATA);
}

}  // namespace tolvek
