// Texts cut to their room, the cut marked with », never passing for whole.
#include "screen/fit_text.h"

#include <gtest/gtest.h>

namespace tolvek {
namespace {

TEST(FitText, CutsOnlyWhatDoesNotFitAndMarksTheCut) {
  struct Case {
    std::string_view text;
    int width;
    std::string expected;
  };
  const Case cases[] = {
      {"Rescue", 8, "Rescue"},
      {"Rescue", 6, "Rescue"},          // exactly the room: whole, unmarked
      {"Rescue", 5, "Resc\xaf"},
      {"Rescue", 1, "\xaf"},
      {"Rescue", 0, ""},
      {"Rescue", -3, ""},
      {"", 4, ""},
      {"\xab\xbd coin", 3, "\xab\xbd\xaf"},  // code page 437 bytes count one cell each
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fit_text(c.text, c.width), c.expected) << c.text << " in " << c.width;
  }
}

}  // namespace
}  // namespace tolvek
