#include "files/change_directory.h"

#include <utility>

#include "os/directory.h"

namespace tolvek {

bool change_directory(std::string& text) {
  if (!make_current_directory(text)) return false;
  // A relative name would point elsewhere once its directory is current.
  if (!text.starts_with('/')) {
    if (std::string here = current_directory(); !here.empty()) text = std::move(here);
  }
  if (!text.ends_with('/')) text.push_back('/');
  return true;
}

}  // namespace tolvek
