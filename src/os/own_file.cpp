/*
 * Judges a file by owner, group and mode bits from a single stat.
 */
#include "os/own_file.h"

#include <sys/stat.h>
#include <unistd.h>

namespace tolvek {

namespace {

bool owned_by_user(const struct stat& file) {
  if (file.st_uid != ::geteuid() && file.st_uid != 0) return false;
  if ((file.st_mode & S_IWOTH) != 0) return false;
  // Group write passes only for the process's effective group: mode 0664 is accepted with that
  // group, refused with another.
  return (file.st_mode & S_IWGRP) == 0 || file.st_gid == ::getegid();
}

}  // namespace

bool is_own_file(const std::string& path) {
  struct stat file {};
  return ::stat(path.c_str(), &file) == 0 && owned_by_user(file);
}

bool is_own_file_or_none(const std::string& path) {
  struct stat file {};
  return ::stat(path.c_str(), &file) != 0 || owned_by_user(file);
}

}  // namespace tolvek
