// Record files for tests: records of 18 lines each, CR LF line ends.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace tolvek::testing {

// One record: the lines given by their index; every other line is empty.
using RecordLines = std::map<int, std::string>;

inline std::string collection(const std::vector<RecordLines>& records) {
  std::string text;
  for (const RecordLines& record : records) {
    for (int line = 0; line < 18; ++line) {
      const auto found = record.find(line);
      if (found != record.end()) text += found->second;
      text += "\r\n";
    }
  }
  return text;
}

// n records whose series line reads "Coin 1" to "Coin n".
inline std::string numbered_collection(int n) {
  std::vector<RecordLines> records;
  for (int i = 1; i <= n; ++i) records.push_back({{0, "Coin " + std::to_string(i)}});
  return collection(records);
}

}  // namespace tolvek::testing
