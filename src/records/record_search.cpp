#include "records/record_search.h"

#include <algorithm>
#include <cstring>

#include "records/record_list.h"

namespace tolvek {

namespace {

// The texts searched at once: large enough that the search runs at the
// speed of memory, small enough that a hit is soon traced to its record.
constexpr size_t RUN_MAX = size_t{1} << 20;

}  // namespace

std::optional<FoundLine> find_in_records(std::string_view pattern, int32_t first) {
  const RecordList& list = record_store.records;
  const int field_count = record_field_count();
  const int32_t end = list.size() - (list.tail_is_slot(field_count) ? 1 : 0);
  const auto text_of = [&](int32_t r) { return list.record(r).text(field_count); };
  for (int32_t r = std::max(first, int32_t{0}); r < end;) {
    if (pattern.empty()) {
      const int line = list.record(r).find(pattern, field_count);
      if (line >= 0) return FoundLine{r, line};
      ++r;
      continue;
    }
    // One search over the records whose texts lie one after another (a
    // load in file order); the record a hit starts in then checks it.
    const char* const run = text_of(r).data();
    size_t size = text_of(r).size();
    int32_t after = r + 1;
    for (; after < end && size < RUN_MAX && text_of(after).data() == run + size; ++after) {
      size += text_of(after).size();
    }
    const void* hit = ::memmem(run, size, pattern.data(), pattern.size());
    if (hit == nullptr) {
      r = after;
      continue;
    }
    const auto at = static_cast<size_t>(static_cast<const char*>(hit) - run);
    for (size_t start = 0; start + text_of(r).size() <= at; ++r) start += text_of(r).size();
    const int line = list.record(r).find(pattern, field_count);
    if (line >= 0) return FoundLine{r, line};
    ++r;
  }
  return std::nullopt;
}

}  // namespace tolvek
