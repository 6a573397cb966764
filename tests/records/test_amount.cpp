// Reading money as collectors write it in Market Value, Minimum Bid and Payment.
#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <ostream>
#include <random>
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

// Plain lines are read by a quicker way than the rest; a blank and a word
// before the number change nothing the full reading finds, and take every
// line past it. Signs, digits, points, commas and blanks at random, each
// line read both ways.
TEST(ReadAmountPlain, ReadsAsTheFullReadingDoes) {
  const std::string pieces[] = {"$", "\x9C", "0", "1", "2", "5", "9", "12", "250", "99999999", ".", ",", " ", "EUR"};
  std::mt19937 random(12);
  for (int i = 0; i < 20'000; ++i) {
    std::string line;
    for (size_t n = 1 + random() % 6; n > 0; --n) line += pieces[random() % std::size(pieces)];
    const std::optional<Amount> quick = read_amount(line);
    const std::optional<Amount> full = read_amount("x " + line);
    ASSERT_EQ(quick.has_value(), full.has_value()) << '"' << line << '"';
    if (!quick) continue;
    EXPECT_EQ(quick->hundredths, full->hundredths) << '"' << line << '"';
    EXPECT_EQ(quick->currency, full->currency) << '"' << line << '"';
  }
}

}  // namespace
}  // namespace tolvek::testing
