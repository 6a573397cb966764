// The summary of a collection: its count, its amounts per currency and the
// tallies its charts draw, and those as lines of text.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "records/record_list.h"
#include "records/records_fixture.h"
#include "records/summary.h"
#include "records/summary_text.h"

namespace tolvek::testing {
namespace {

// Series, Year Issued, Mint, Grade, Market Value, Minimum Bid, Payment.
struct Coin {
  std::string series, year, mint, grade, value, bid, payment;
};

// Lays each coin out as a record of eighteen lines, the fields at 0 to 3 and 6 to 8 and blank
// lines elsewhere, then passes the records through one Summarizer and returns what finish() makes
// of them.
Summary summary_of(const std::vector<Coin>& coins) {
  // The views handed to the summarizer point into these strings, so every record is stored before
  // the first view is taken: a later push_back could move strings already viewed.
  std::vector<std::array<std::string, 18>> records;
  for (const Coin& coin : coins) {
    records.push_back({coin.series + "\n", coin.year + "\n", coin.mint + "\n", coin.grade + "\n", "\n", "\n",
                       coin.value + "\n", coin.bid + "\n", coin.payment + "\n"});
    // The list above sets only the first nine elements and leaves the others empty, while a blank
    // line is a lone line feed, as at 4 and 5.
    for (size_t k = 9; k < 18; ++k) records.back()[k] = "\n";
  }
  Summarizer summarizer;
  for (const auto& record : records) {
    std::array<std::string_view, 18> lines;
    for (size_t k = 0; k < 18; ++k) lines[k] = record[k];
    summarizer.add(lines);
  }
  return summarizer.finish();
}

std::vector<std::pair<std::string, int64_t>> pairs(const std::vector<Tally>& tallies) {
  std::vector<std::pair<std::string, int64_t>> out;
  for (const Tally& tally : tallies) out.emplace_back(tally.label, tally.count);
  return out;
}

TEST(Summary, CountsAmountsPerCurrencyAndTellsBlankAndUnreadableLines) {
  const Summary summary = summary_of({
      {"Morgan Dollar", "1921", "S", "VF-20", "$40.00", "35", "n/a"},
      {"Morgan Dollar", "1921", "P", "MS-63", "$1,200.50", "", "150 EUR"},
      {"Peace Dollar", "1922", "D", "Proof", "12.5", "about 10", ""},
      {"", "", "", "", "", "", ""},  // a blank record is no coin
      {"Buffalo Nickel", "", "", "G-4", "see notes", "", "2,5 EUR"},
  });
  EXPECT_EQ(summary.records, 4);

  // The amounts stand in field order: 0 is Market Value, 1 Minimum Bid and 2 Payment.
  const AmountLine& value = summary.amounts[0];
  ASSERT_EQ(value.by_currency.size(), 2u);
  // Amounts written without a currency come first.
  EXPECT_EQ(value.by_currency[0].currency, "");
  EXPECT_EQ(value.by_currency[0].count, 1);
  // Totals are in hundredths, and a single decimal counts as tenths: 12.5 gives 1250.
  EXPECT_EQ(value.by_currency[0].total, 1250);
  EXPECT_EQ(value.by_currency[1].currency, "$");
  EXPECT_EQ(value.by_currency[1].count, 2);
  // $40.00 and $1,200.50 are 4000 + 120050 = 124050, and half of that is the mean; the comma here
  // groups thousands.
  EXPECT_EQ(value.by_currency[1].total, 124050);
  EXPECT_EQ(value.by_currency[1].mean(), 62025);
  EXPECT_EQ(value.by_currency[1].lowest, 4000);
  EXPECT_EQ(value.by_currency[1].highest, 120050);
  // The all-blank record has no value either, but a skipped record adds to no blank count.
  EXPECT_EQ(value.blank, 0);
  EXPECT_EQ(value.unreadable, 1);

  EXPECT_EQ(summary.amounts[1].blank, 2);
  // Words before a number are passed over: "35" and "about 10" give 3500 + 1000 = 4500.
  EXPECT_EQ(summary.amounts[1].by_currency.at(0).total, 4500);
  const AmountLine& payment = summary.amounts[2];
  EXPECT_EQ(payment.blank, 1);
  EXPECT_EQ(payment.unreadable, 1);
  ASSERT_EQ(payment.by_currency.size(), 1u);
  EXPECT_EQ(payment.by_currency[0].currency, "EUR");
  // A comma before a single digit is a decimal point: 150 EUR and 2,5 EUR give 15000 + 250.
  EXPECT_EQ(payment.by_currency[0].total, 15250);
  EXPECT_EQ(payment.by_currency[0].mean(), 7625);

  using Pairs = std::vector<std::pair<std::string, int64_t>>;
  // The larger count comes first and equal counts go by name, so Buffalo Nickel precedes Peace
  // Dollar, which was added earlier.
  EXPECT_EQ(pairs(summary.series), (Pairs{{"Morgan Dollar", 2}, {"Buffalo Nickel", 1}, {"Peace Dollar", 1}}));
  EXPECT_EQ(pairs(summary.mints), (Pairs{{"(blank)", 1}, {"D", 1}, {"P", 1}, {"S", 1}}));
  // By the grade's number; a grade without one after those with one.
  EXPECT_EQ(pairs(summary.grades), (Pairs{{"G-4", 1}, {"VF-20", 1}, {"MS-63", 1}, {"Proof", 1}}));
  EXPECT_EQ(pairs(summary.decades), (Pairs{{"1920s", 3}, {"(no year)", 1}}));
}

TEST(Summary, NamesTheFifteenLargestSeriesAndCountsTheRestAsOthers) {
  std::vector<Coin> coins;
  // One coin each for Series A to R; the second R below lifts the last name to the front, as count
  // outranks name.
  for (int k = 0; k < 18; ++k) coins.push_back({"Series " + std::string(1, static_cast<char>('A' + k)), "1900", "", "", "", "", ""});
  coins.push_back({"Series R", "1900", "", "", "", "", ""});
  const Summary summary = summary_of(coins);
  ASSERT_EQ(summary.series.size(), SERIES_SHOWN + 1);
  EXPECT_EQ(summary.series.front().label, "Series R");
  EXPECT_EQ(summary.series.front().count, 2);
  EXPECT_EQ(summary.series[1].label, "Series A");
  EXPECT_EQ(summary.series.back().label, "others");
  EXPECT_EQ(summary.series.back().count, 3);  // O, P and Q: the ties after N go by name
}

TEST(Summary, ATotalPastSixtyFourBitsIsSaidToBeTooLarge) {
  const std::string huge = "9,999,999,999,999,999";  // sixteen digits before the point: the most read
  // Each coin is just under 10^18 hundredths, so the tenth takes the sum past the signed 64-bit
  // limit of about 9.22 * 10^18. The highest single amount still fits and must stay exact.
  const Summary summary = summary_of(std::vector<Coin>(1000, Coin{"S", "1900", "", "", huge, "", ""}));
  ASSERT_EQ(summary.amounts[0].by_currency.size(), 1u);
  EXPECT_TRUE(summary.amounts[0].by_currency[0].overflow);
  EXPECT_EQ(summary.amounts[0].by_currency[0].highest, 999999999999999900);
}

TEST(SummaryText, WritesAmountsWithGroupedDigitsAndBarsInHalfBlocks) {
  const struct {
    int64_t hundredths;
    const char* text;
  } amounts[] = {{0, "0.00"}, {5, "0.05"}, {123450, "1,234.50"}, {100000000, "1,000,000.00"}, {-12345, "-123.45"}};
  for (const auto& c : amounts) EXPECT_EQ(format_hundredths(c.hundredths), c.text);

  const Summary summary = summary_of({
      {"A rather long series name that is cut", "1901", "D", "", "", "", ""},
      {"Short", "1901", "D", "", "", "", ""},
      {"Short", "1911", "D", "", "", "", ""},
      {"Short", "1911", "P", "", "", "", ""},
  });
  const std::vector<std::string> lines = summary_lines(summary, 40, BLOCK_BARS);
  // Gives lines.size() for a title that is not there, which the ASSERT_LT below turns into a
  // failure before a line is indexed.
  const auto at = [&](const std::string& title) { return std::find(lines.begin(), lines.end(), title) - lines.begin(); };
  const size_t series = at("By Series");
  ASSERT_LT(series + 2, lines.size());
  // 40 columns leave 13 for a bar beside a one-digit count: 26 half blocks.
  EXPECT_EQ(lines[series + 1], "  Short                  " + std::string(13, '\xDB') + " 3");
  // One coin against three earns 26 / 3 = 8.67 half blocks, rounded to 9: four whole blocks and a
  // half one. The name is cut to 21 characters and \xAF marks the cut.
  EXPECT_EQ(lines[series + 2], "  A rather long series \xAF " + std::string(4, '\xDB') + "\xDD 1");
  const size_t mints = at("By Mint");
  EXPECT_EQ(lines[mints + 2], "  P                      " + std::string(4, '\xDB') + "\xDD 1");
  for (const std::string& line : lines) EXPECT_LE(line.size(), 40u) << line;

  const std::vector<std::string> plain = summary_lines(summary, 40, PLAIN_BARS);
  EXPECT_EQ(plain[at("By Series") + 1], "  Short                  " + std::string(13, '#') + " 3");
  // Plain bars have no half step: 13 / 3 = 4.33 gives four signs. The mark of a cut name stays as
  // it was.
  EXPECT_EQ(plain[at("By Series") + 2], "  A rather long series \xAF " + std::string(4, '#') + " 1");
}

using SummaryOfPositions = RecordsTest;

TEST_F(SummaryOfPositions, CountsOnlyTheRecordsAtThePositionsGiven) {
  add_record({"Morgan Dollar\n", "1921\n", "S\n", "VF-20\n", "\n", "\n", "$40.00\n"});
  add_record({"Peace Dollar\n", "1922\n", "D\n", "MS-63\n", "\n", "\n", "$25.00\n"});
  add_record({"Buffalo Nickel\n", "1913\n", "P\n", "G-4\n", "\n", "\n", "$3.50\n"});
  const RecordList& records = record_store().records;
  const struct {
    // Positions count from 0, and their order does not show in the result: {2, 0} gives 350 + 4000
    // = 4350, with the series by name.
    std::vector<int32_t> positions;
    int64_t records, total;
    std::vector<std::string> series;
  } cases[] = {
      {{0, 1, 2}, 3, 6850, {"Buffalo Nickel", "Morgan Dollar", "Peace Dollar"}},
      {{2, 0}, 2, 4350, {"Buffalo Nickel", "Morgan Dollar"}},
      {{1}, 1, 2500, {"Peace Dollar"}},
      {{-1, 1, 3, 99}, 1, 2500, {"Peace Dollar"}},  // positions the list does not hold count for nothing
  };
  for (const auto& c : cases) {
    const Summary summary = summarize_positions(records, c.positions, 18);
    EXPECT_EQ(summary.records, c.records) << ::testing::PrintToString(c.positions);
    ASSERT_EQ(summary.amounts[0].by_currency.size(), 1u);
    EXPECT_EQ(summary.amounts[0].by_currency[0].total, c.total);
    std::vector<std::string> series;
    for (const Tally& tally : summary.series) series.push_back(tally.label);
    EXPECT_EQ(series, c.series);
  }
  // No positions means no records, not the whole list, and then no currency has an entry.
  const Summary none = summarize_positions(records, {}, 18);
  EXPECT_EQ(none.records, 0);
  EXPECT_TRUE(none.amounts[0].by_currency.empty());
}

}  // namespace
}  // namespace tolvek::testing
