// Reading money as collectors write it in Market Value, Minimum Bid and Payment.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "records/amount.h"

namespace tolvek::testing {
namespace {

struct AmountCase {
  const char* line;
  std::optional<int64_t> hundredths;
  const char* currency;
};

void PrintTo(const AmountCase& c, std::ostream* out) { *out << '"' << c.line << '"'; }

// The line as the records hold it: code page 437 (\x9C is the pound sign, \x9D yen, \x9B cent).
const AmountCase AMOUNT_CASES[] = {
    {"1,234.50", 123450, ""},
    {"1.234,50", 123450, ""},
    {"1,5", 150, ""},
    {"12.000", 1200000, ""},
    {"1.234.567", 123456700, ""},
    {"1,234,567.89", 123456789, ""},
    {"$ 3", 300, "$"},
    {"$1,250", 125000, "$"},
    {"approx 40-50", 4000, ""},
    {"n/a", std::nullopt, ""},
    {"", std::nullopt, ""},
    {"\x9C" "12", 1200, "\x9C"},
    {"12 EUR", 1200, "EUR"},
    {"USD 7.25 or so", 725, "USD"},
    {"about 1 234 567 \x9D", 123456700, "\x9D"},
    {"1'234.5", 123450, ""},
    // A blank not followed by a group of three ends the number.
    {"12 50", 1200, ""},
    {"75\x9B", 7500, "\x9B"},
    {"$.50", 50, "$"},
    {"2.005", 200500, ""},
    {"2.0049", 200, ""},
    {"0.9951", 100, ""},
    // Once, before exactly three digits, a point groups thousands.
    {"0.995", 99500, ""},
    // Lower-case words beside the number are not currency codes.
    {"paid 30 eur", 3000, ""},
    {"XEUR 5", 500, ""},
    {"99999999999999999999", std::nullopt, ""},
    {"0000000000000000000012.5", 1250, ""},
};

class ReadAmount : public ::testing::TestWithParam<AmountCase> {};

TEST_P(ReadAmount, ReadsTheFirstNumberAndItsCurrency) {
  const AmountCase& c = GetParam();
  const std::optional<Amount> amount = read_amount(c.line);
  ASSERT_EQ(amount.has_value(), c.hundredths.has_value());
  if (!amount) return;
  EXPECT_EQ(amount->hundredths, *c.hundredths);
  EXPECT_EQ(amount->currency, c.currency);
}

INSTANTIATE_TEST_SUITE_P(Lines, ReadAmount, ::testing::ValuesIn(AMOUNT_CASES));

}  // namespace
}  // namespace tolvek::testing
