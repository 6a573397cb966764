// A record's lines read in one walk agree with reading them one by one.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "records/record_text.h"

namespace tolvek::testing {
namespace {

TEST(RecordTextLines, OneWalkGivesWhatEachLineGives) {
  const std::string loaded = "Morgan Dollar\n1921\n\nMS-63\n";
  const std::array<std::string_view, 3> typed = {"Peace Dollar\n", "\n", "1922\n"};
  const RecordText records[] = {RecordText::in_place(loaded.data(), static_cast<uint32_t>(loaded.size()), 4),
                                RecordText(typed.data(), static_cast<int>(typed.size())),
                                RecordText(typed.data(), static_cast<int>(typed.size())).with_line(5, "S\n")};
  for (const RecordText& record : records) {
    std::array<std::string_view, 8> lines;  // more than any of them holds
    record.lines(lines);
    for (int k = 0; k < static_cast<int>(lines.size()); ++k) EXPECT_EQ(lines[k], record.line(k)) << "line " << k;
  }
  std::array<std::string_view, 8> edited;
  records[2].lines(edited);
  EXPECT_EQ(edited[4], "\n");
  EXPECT_EQ(edited[5], "S\n");
  EXPECT_EQ(edited[6], "");
}

}  // namespace
}  // namespace tolvek::testing
