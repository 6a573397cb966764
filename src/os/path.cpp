/*
 * Splits a path at its last slash by text alone.
 */
#include "os/path.h"

namespace tolvek {

std::string folder_part(std::string_view path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return ".";
  // For /a the slash itself is kept, as cutting before it would leave nothing.
  return std::string(slash == 0 ? path.substr(0, 1) : path.substr(0, slash));
}

std::string name_part(std::string_view path) {
  const size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace tolvek
