#include "os/own_file.h"

#include <sys/stat.h>
#include <unistd.h>

namespace tolvek {

bool is_own_file(const std::string& path) {
  struct stat file {};
  if (::stat(path.c_str(), &file) != 0) return false;
  if (file.st_uid != ::geteuid() && file.st_uid != 0) return false;
  if ((file.st_mode & S_IWOTH) != 0) return false;
  return (file.st_mode & S_IWGRP) == 0 || file.st_gid == ::getegid();
}

}  // namespace tolvek
