// What a parse of a file gave, to set one way of parsing against another.
#pragma once

#include <string>
#include <vector>

#include "records/record_text.h"

namespace tolvek::testing {

struct Parse {
  std::vector<std::vector<std::string>> records;
  bool cut = false;
  bool blank_after = false;
  bool bare_cr = false;
  bool dropped = false;
  bool operator==(const Parse&) const = default;
};

inline std::vector<std::string> lines_of(const RecordText& record) {
  std::vector<std::string> lines;
  for (int k = 0; k < record.line_count(); ++k) lines.emplace_back(record.line(k));
  return lines;
}

}  // namespace tolvek::testing
