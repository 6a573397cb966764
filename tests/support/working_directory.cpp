/*
 * Moves the whole process into a new directory, so relative paths in the code under test land
 * there; objects that overlap must be destroyed in reverse order.
 */
#include "support/working_directory.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tolvek::testing {

WorkingDirectory::WorkingDirectory() {
  old_dir_ = std::filesystem::current_path().string();
  std::string pattern = (std::filesystem::temp_directory_path() / "tolvek-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern must be writable and afterwards holds the real
  // name.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  dir_ = pattern;
  std::filesystem::current_path(dir_);
}

WorkingDirectory::~WorkingDirectory() {
  std::filesystem::current_path(old_dir_);
  // Takes cleanup errors that would otherwise be thrown, since an exception leaving a destructor
  // ends the program.
  std::error_code ignored;
  // A test may have taken the owner's rights away to provoke a failure.
  std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                               ignored);
  std::filesystem::remove_all(dir_, ignored);
}

void WorkingDirectory::write_file(std::string_view name, std::string_view bytes) const {
  std::ofstream out(path(name), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string WorkingDirectory::read_file(std::string_view name) const {
  std::ifstream in(path(name), std::ios::binary);
  std::ostringstream bytes;
  // A file that can't be opened gives an empty string, as an empty one does; exists() tells a
  // missing file apart.
  bytes << in.rdbuf();
  return bytes.str();
}

bool WorkingDirectory::exists(std::string_view name) const { return std::filesystem::exists(path(name)); }

}  // namespace tolvek::testing
