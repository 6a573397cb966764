/*
 * Finds QOVIEW.QOB, fills the screen settings block from it and writes that block back.
 * load_family_settings must run first, because it sets the path that save_family_settings writes
 * to.
 */
#include "family/common/shared_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "os/block_file.h"
#include "os/path_lookup.h"
#include "screen/screen_settings.h"
#include "screen/video.h"

namespace tolvek::family {

std::string shared_file_path(const char* variable, const std::string& name) {
  const char* passed = std::getenv(variable);
  // A variable that is set but empty counts as not set.
  if (passed != nullptr && *passed != '\0') return passed;
  return locate_with_fallback(name);
}

bool is_read_only(const std::string& path) {
  struct stat st {};
  // A path that cannot be examined, such as a file not there yet, is not read-only, so a save may
  // still try to create it.
  if (::stat(path.c_str(), &st) != 0) return false;
  return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0;
}

void load_family_settings() {
  screen_settings_path() = shared_file_path("QOVIEW_QOB", "QOVIEW.QOB");
  auto& block = screen_settings().bytes();
  if (read_block_file(screen_settings_path(), block.data(), block.size()) == block.size()) return;
  // A short file is damaged: none of its bytes are kept.
  block.fill(0);
  // The defaults depend on the display, so a console must be in use by now.
  default_screen_settings(console().monochrome());
}

std::string save_family_settings() {
  const std::string& path = screen_settings_path();
  if (is_read_only(path)) return path + " is read-only; the screen settings and run log were not saved";
  const auto& block = screen_settings().bytes();
  if (!write_block_file(path, block.data(), block.size())) {
    return "cannot write " + path + ": " + std::strerror(errno);
  }
  return {};
}

}  // namespace tolvek::family
