// A sorted load places all records at once; it must give exactly the order
// that inserting them one by one gives, ties and long keys included.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "records/record_list.h"
#include "records/record_order.h"
#include "records/records_fixture.h"

namespace tolvek::testing {
namespace {

// Keys with many ties, long shared beginnings, prefixes of one another,
// numbers with signs and blanks, and bytes above 127.
std::vector<std::string> random_keys(size_t count) {
  const std::vector<std::string> stems = {
      "",  "\n", "Walking Liberty Half Dollar", "Walking Liberty Half Dollar, proof", "Walking",
      "Morgan Dollar", "  -12 Morgan", "+7", "007", "-2147483649", "99999999999", "\x9a\xe9t\xe9",
      "Walking Liberty Half Dollar, proof, toned"};
  // A fixed seed, with plain remainders instead of a standard distribution, gives the same keys
  // with each standard library. 13 stems, bare or with a digit from 0 to 4, make at most 78
  // different keys, so 600 draws must hold ties.
  std::mt19937 random(7);
  std::vector<std::string> keys;
  for (size_t i = 0; i < count; ++i) {
    std::string key = stems[random() % stems.size()];
    if (random() % 3 == 0) key += std::to_string(random() % 5);
    keys.push_back(key + "\n");
  }
  return keys;
}

class RecordOrderTest : public RecordsTest, public ::testing::WithParamInterface<int16_t> {};

TEST_P(RecordOrderTest, OrderedLoadMatchesInsertionOneByOne) {
  const std::vector<std::string> keys = random_keys(600);
  record_store().sort_mode = GetParam();
  for (size_t i = 0; i < keys.size(); ++i) add_record({keys[i], std::to_string(i) + "\n"});
  const std::vector<Lines> inserted = all_records();

  record_store().records.clear();
  OrderedLoad load(record_store().records, GetParam(), 0);
  for (size_t i = 0; i < keys.size(); ++i) {
    const Lines lines = record_of({keys[i], std::to_string(i) + "\n"});
    // The views point into `lines`, so RecordText has to be built within this turn of the loop.
    std::vector<std::string_view> views(lines.begin(), lines.end());
    load.add(RecordText(views.data(), static_cast<int>(views.size())));
  }
  load.finish();
  EXPECT_EQ(all_records(), inserted);
}

// The -1 stands beside the four named sorts to check that the load agrees with insertion for a
// mode that is none of them.
INSTANTIATE_TEST_SUITE_P(RecordOrder, RecordOrderTest,
                         ::testing::Values(SORT_NUMERIC_ASCENDING, SORT_NUMERIC_DESCENDING,
                                           SORT_ALPHA_ASCENDING, SORT_ALPHA_DESCENDING, int16_t{-1}));

struct ValueCase {
  const char* key;
  int32_t value;
};

TEST(KeyValue, ReadsADecimalNumberThatSaturates) {
  // Blanks, one sign, then digits up to the first other character: "- 5" has no digit right after
  // its sign and gives 0, "12 34" stops at 12. Leading zeros do not bring on saturation, so the
  // long 42 stays 42.
  const ValueCase cases[] = {
      {" \t-12x\n", -12},         {"+5\n", 5},           {"Morgan\n", 0},        {"", 0},
      {"- 5", 0},                 {"12 34", 12},         {"2147483647", INT32_MAX},
      {"2147483648", INT32_MAX},  {"-2147483648", INT32_MIN}, {"-2147483649", INT32_MIN},
      {"000000000000000000042", 42}, {"99999999999999999999999999", INT32_MAX},
  };
  for (const ValueCase& c : cases) EXPECT_EQ(key_value(c.key), c.value) << c.key;
}

}  // namespace
}  // namespace tolvek::testing
