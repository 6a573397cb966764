/*
 * Reads and writes profile fields in place by byte offset, which must leave room for the whole
 * field: TEXT_FIELD bytes for a text.
 */
#include "os/module_profile.h"

#include "os/fixed_field.h"

namespace tolvek {

std::string ModuleProfile::text(size_t offset) const {
  return get_text(bytes_.data() + offset, TEXT_FIELD);
}

void ModuleProfile::set_text(size_t offset, std::string_view t) {
  put_text(bytes_.data() + offset, TEXT_FIELD, t);
}

int16_t ModuleProfile::int16(size_t offset) const { return get_int16(bytes_.data() + offset); }

void ModuleProfile::set_int16(size_t offset, int16_t v) { put_int16(bytes_.data() + offset, v); }

}  // namespace tolvek
