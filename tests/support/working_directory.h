// A fresh temporary directory made current for the length of a test, with
// its files read and written byte for byte. Removed afterwards.
#pragma once

#include <string>
#include <string_view>

namespace tolvek::testing {

class WorkingDirectory {
 public:
  WorkingDirectory();
  ~WorkingDirectory();
  WorkingDirectory(const WorkingDirectory&) = delete;
  WorkingDirectory& operator=(const WorkingDirectory&) = delete;

  const std::string& dir() const { return dir_; }
  std::string path(std::string_view name) const { return dir_ + "/" + std::string(name); }
  void write_file(std::string_view name, std::string_view bytes) const;
  std::string read_file(std::string_view name) const;
  bool exists(std::string_view name) const;

 private:
  std::string dir_;
  std::string old_dir_;
};

}  // namespace tolvek::testing
