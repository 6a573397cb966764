// The cursor menu of the utilities: each choice sets the mode the record
// screen places the cursor by.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "os/module_profile.h"
#include "support/scenario.h"
#include "support/stand_in.h"

namespace tolvek {
namespace {

using testing::Runner;
using testing::Scenario;

TEST_F(Runner, CursorMenuSetsTheMode) {
  for (const auto& [key, mode] : {std::pair{"L", CursorMode::field_start}, {"R", CursorMode::text_end},
                                   {"S", CursorMode::previous_column}, {"C", CursorMode::previous_column_reset}}) {
    Scenario sc;
    sc.keys("U C").keys(key);
    sc.run();
    EXPECT_EQ(module_profile().cursor_mode(), mode) << key;
    EXPECT_NE(sc.row(0).find("Cursor Set"), std::string::npos) << key;
  }
}

}  // namespace
}  // namespace tolvek
