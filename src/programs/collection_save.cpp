/*
 * Puts the replacement question ahead of the write, so a refusal (no value) stays distinct from a
 * failed save.
 */
#include "programs/collection_save.h"

#include "records/replace_confirmation.h"

namespace tolvek {

std::optional<SaveResult> save_collection(const std::string& path, const std::string& loaded) {
  if (!confirm_replacing(path, loaded)) return std::nullopt;
  return save_records(path);
}

}  // namespace tolvek
