// Sizes of files, disks and memory as the family shows them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "screen/number_text.h"

namespace tolvek::family {

using tolvek::grouped;

// "512 B", "1.5 KB", "12.3 MB", "4.0 GB": units of 1024.
std::string size_text(uint64_t bytes);
// "37%" of whole, rounded; "0%" of nothing.
std::string percent(uint64_t part, uint64_t whole);

struct Space {
  uint64_t total = 0;
  uint64_t free = 0;  // for this user
  uint64_t used = 0;
};
// The space of the file system that holds path.
std::optional<Space> file_system_space(const std::string& path);

}  // namespace tolvek::family
