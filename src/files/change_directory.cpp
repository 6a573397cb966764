#include "files/change_directory.h"

#include <utility>

#include "os/control_codes.h"
#include "os/directory.h"

namespace tolvek {

void change_directory(std::string& text) {
  if (!make_current_directory(text)) go_to(Destination::main_menu, MessageId::directory_not_found);
  // A relative name would point elsewhere once its directory is current.
  if (!text.starts_with('/')) {
    if (std::string here = current_directory(); !here.empty()) text = std::move(here);
  }
  if (!text.ends_with('/')) text.push_back('/');
}

}  // namespace tolvek
