/*
 * Turns byte counts into short text and reads a file system's space.
 */
#include "family/common/sizes.h"

#include <sys/statvfs.h>

#include <cstdio>

namespace tolvek::family {

std::string size_text(uint64_t bytes) {
  if (bytes < 1024) return std::to_string(bytes) + " B";
  constexpr const char* UNITS[] = {"KB", "MB", "GB", "TB", "PB"};
  double value = static_cast<double>(bytes) / 1024;
  int unit = 0;
  // From 1023.95 on, one decimal would print 1024.0, so the next unit is used: 1048575 bytes give
  // "1.0 MB". PB is the last unit.
  while (value >= 1023.95 && unit < 4) {
    value /= 1024;
    ++unit;
  }
  char text[32];
  std::snprintf(text, sizeof text, "%.1f %s", value, UNITS[unit]);
  return text;
}

std::string percent(uint64_t part, uint64_t whole) {
  // Half of whole is added to round: 2 of 3 gives (200 + 1) / 3 = 67.
  return whole == 0 ? "0%" : std::to_string((part * 100 + whole / 2) / whole) + "%";
}

std::optional<Space> file_system_space(const std::string& path) {
  struct statvfs fs {};
  if (::statvfs(path.empty() ? "." : path.c_str(), &fs) != 0 || fs.f_blocks == 0) return std::nullopt;
  const uint64_t unit = fs.f_frsize != 0 ? fs.f_frsize : fs.f_bsize;
  // f_bavail leaves out blocks reserved for root, so used and free can add up to less than total.
  return Space{static_cast<uint64_t>(fs.f_blocks) * unit, static_cast<uint64_t>(fs.f_bavail) * unit,
               static_cast<uint64_t>(fs.f_blocks - fs.f_bfree) * unit};
}

}  // namespace tolvek::family
