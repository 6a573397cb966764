#include "records/record_search.h"

#include <algorithm>

#include "records/record_list.h"

namespace tolvek {

std::optional<FoundLine> find_in_records(std::string_view pattern, int32_t first) {
  const RecordList& list = record_store.records;
  const int field_count = record_field_count();
  const int32_t end = list.size() - (list.tail_is_slot(field_count) ? 1 : 0);
  for (int32_t r = std::max(first, int32_t{0}); r < end; ++r) {
    const int line = list.record(r).find(pattern, field_count);
    if (line >= 0) return FoundLine{r, line};
  }
  return std::nullopt;
}

}  // namespace tolvek
