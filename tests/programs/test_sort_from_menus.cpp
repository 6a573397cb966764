// The sort started from the utilities' special menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/record_list.h"
#include "shell/session.h"
#include "support/collection.h"
#include "support/scenario.h"

namespace tolvek {
namespace {

using testing::Scenario;

// Utility, Special, Sort, an order, Proceed: the record screen from record 1.
TEST(SortFromTheMenus, EachOrderSortsTheCollection) {
  std::vector<testing::RecordLines> coins;
  for (int i = 0; i < 30; ++i) coins.push_back({{0, std::to_string((i * 7) % 30 - 10)}});
  struct Case {
    const char* order;
    std::string first, last;
  };
  for (const Case& c : {Case{"1", "-10\n", "19\n"}, Case{"2", "19\n", "-10\n"}, Case{"3", "-1\n", "9\n"},
                        Case{"4", "9\n", "-1\n"}}) {
    Scenario s;
    s.write_file("COINS.TXT", testing::collection(coins));
    s.keys("Esc U S S").keys(c.order).keys("P");
    s.run({"COINS.TXT"});
    ASSERT_EQ(record_store().records.size(), 31) << c.order;
    EXPECT_EQ(record_store().records.line(0, 0), c.first) << c.order;
    EXPECT_EQ(record_store().records.line(29, 0), c.last) << c.order;
    EXPECT_EQ(session().current_record, 1) << c.order;
  }
}

}  // namespace
}  // namespace tolvek
