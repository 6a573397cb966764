#include "programs/collection_save.h"

#include "os/control_codes.h"
#include "records/record_file.h"
#include "records/replace_confirmation.h"

namespace tolvek {

void save_collection(const std::string& path, const std::string& loaded) {
  if (!confirm_replacing(path, loaded)) go_to(Destination::main_menu);
  const SaveResult result = save_records(path);
  if (result != SaveResult::saved) go_to(Destination::main_menu, failure_message(result));
}

}  // namespace tolvek
