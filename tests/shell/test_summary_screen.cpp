// The summary screen over the record screen: what it shows of a collection,
// its paging and its help, and the way back to the record it came from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "screen/pc_keys.h"
#include "shell/session.h"
#include "support/collection.h"
#include "support/scenario.h"

namespace tolvek {
namespace {

using testing::collection;
using testing::numbered_collection;
using testing::RecordLines;
using testing::Scenario;

constexpr int FIRST_ROW = 3;
constexpr int LAST_ROW = 20;
constexpr int TEXT_COLUMN = 5;
constexpr char BLOCK = '\xDB';

std::string sample() {
  std::ifstream in(TOLVEK_SAMPLE, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The lines inside the frame, as shown.
std::vector<std::string> page_lines(const Scenario& s) {
  std::vector<std::string> lines;
  for (int r = FIRST_ROW; r <= LAST_ROW; ++r) lines.push_back(trimmed(s.row(r).substr(TEXT_COLUMN, 69)));
  return lines;
}

// "Page 2 of 5", at the right of row 24.
std::string page_label(const Scenario& s) {
  const std::string row = trimmed(s.row(24));
  const size_t at = row.rfind("Page ");
  if (at == std::string::npos) return {};
  size_t end = at;
  while (end < row.size() && (std::isalnum(static_cast<unsigned char>(row[end])) || row[end] == ' ')) ++end;
  return row.substr(at, end - at);
}

// Every line of the summary, from the first page to the last, as PgDn shows them.
std::vector<std::string> all_lines(const std::string& file) {
  std::vector<std::string> lines;
  for (int page = 0; page < 20; ++page) {
    Scenario s;
    s.write_file("COINS.TXT", file);
    std::string keys = "A-s";
    for (int k = 0; k < page; ++k) keys += " PgDn";
    s.keys(keys);
    s.run({"COINS.TXT"});
    const std::vector<std::string> shown = page_lines(s);
    lines.insert(lines.end(), shown.begin(), shown.end());
    const std::string label = page_label(s);
    const std::string last = label.substr(label.rfind(' ') + 1);
    if (label == "Page " + last + " of " + last) break;
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

// A bar's length in half blocks.
size_t half_blocks(const std::string& line) {
  return 2 * static_cast<size_t>(std::count(line.begin(), line.end(), BLOCK)) +
         static_cast<size_t>(std::count(line.begin(), line.end(), '\xDD'));
}

size_t line_at(const std::vector<std::string>& lines, const std::string& start) {
  for (size_t k = 0; k < lines.size(); ++k) {
    if (lines[k].rfind(start, 0) == 0) return k;
  }
  ADD_FAILURE() << "no line starts with " << start;
  return lines.size();
}

TEST(SummaryScreen, ShowsTheSampleInTheRecordScreensFrame) {
  Scenario s;
  s.write_file("COINS.TXT", sample());
  s.keys("A-s");
  s.run({"COINS.TXT"});
  EXPECT_NE(s.row(0).find("Tolvek"), std::string::npos) << s.row(0);
  EXPECT_NE(s.row(0).find("SUMMARY"), std::string::npos) << s.row(0);
  EXPECT_EQ(s.cell(2, 3).ch, 218);  // the record screen's corners
  EXPECT_EQ(s.cell(21, 75).ch, 217);
  EXPECT_EQ(s.row(23).substr(2, 10), "<Esc>=Back");
  EXPECT_EQ(s.row(23).substr(69, 9), "<F1>=Help");

  const std::vector<std::string> lines = page_lines(s);
  EXPECT_EQ(lines[0], "Records: 31");
  // Every column of the amounts fits inside the frame, the highest too.
  EXPECT_EQ(lines[2], "Market Value    Amounts      Total       Mean     Lowest    Highest");
  EXPECT_EQ(lines[3], "  (none)             31  24,921.00     803.90      18.00   6,200.00");
  EXPECT_EQ(lines[4], "  Blank: 0   Not an amount: 0");
  EXPECT_EQ(lines[7], "  (none)             31  21,619.00     697.39      14.00   5,500.00");
  // The sample's payments are the ways they were paid, none an amount.
  EXPECT_EQ(lines[12], "  Blank: 0   Not an amount: 31");
  EXPECT_EQ(lines[14], "By Series");
  EXPECT_EQ(lines[15].substr(0, 27), "  Morgan Dollar          " + std::string(2, BLOCK));
  EXPECT_EQ(lines[15].substr(lines[15].size() - 2), " 3");
  // A series of two draws two thirds of the bar of a series of three.
  EXPECT_EQ(half_blocks(lines[16]) * 3, half_blocks(lines[15]) * 2) << lines[15] << "\n" << lines[16];
}

TEST(SummaryScreen, CountsACraftedCollection) {
  std::vector<RecordLines> records = {
      {{0, "Morgan Dollar"}, {1, "1921"}, {3, "VF-20"}, {6, "$1,234,567.89"}, {7, "35"}, {8, "see notes"}},
      {{0, "Morgan Dollar"}, {1, "1885"}, {3, "Proof"}, {6, "40"}, {8, "12.50"}},
      {{0, "Peace Dollar"}, {1, "1922"}, {3, "G-4"}, {6, "n/a"}, {7, "abc"}},
      {{0, "Peace Dollar"}, {3, "MS-63"}, {9, "Paid 1999 dollars"}},
      {{0, "Buffalo Nickel"}, {1, "1913"}, {3, "Choice"}},
  };
  for (int k = 1; k <= 16; ++k) records.push_back({{0, "Series " + std::to_string(100 + k)}, {3, "AU-50"}});
  records.push_back({});  // a blank record is no coin
  const std::vector<std::string> lines = all_lines(collection(records));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "Records: 21");

  const size_t value = line_at(lines, "Market Value");
  // An amount too wide for its column widens them all rather than run
  // into the next; what no longer fits is cut at the frame.
  EXPECT_EQ(lines[value + 1], "  (none)              1        40.00        40.00        40.00      \xAF");
  EXPECT_EQ(lines[value + 2], "  $                   1 1,234,567.89 1,234,567.89 1,234,567.89 1,234\xAF");
  EXPECT_EQ(lines[value + 3], "  Blank: 18   Not an amount: 1");
  const size_t bid = line_at(lines, "Minimum Bid");
  EXPECT_EQ(lines[bid + 1], "  (none)              1      35.00      35.00      35.00      35.00");
  EXPECT_EQ(lines[bid + 2], "  Blank: 19   Not an amount: 1");
  // A year in a Notes line is no payment.
  const size_t payment = line_at(lines, "Payment");
  EXPECT_EQ(lines[payment + 1], "  (none)              1      12.50      12.50      12.50      12.50");
  EXPECT_EQ(lines[payment + 2], "  Blank: 19   Not an amount: 1");

  // Fifteen series by name, the rest as others.
  const size_t series = line_at(lines, "By Series");
  EXPECT_EQ(lines[series + 1].substr(0, 15), "  Morgan Dollar");
  EXPECT_EQ(lines[series + 2].substr(0, 14), "  Peace Dollar");
  EXPECT_EQ(lines[series + 16].substr(0, 8), "  others");
  EXPECT_EQ(lines[series + 16].substr(lines[series + 16].size() - 2), " 4");
  EXPECT_EQ(lines[series + 17], "");

  // Grades by their number, then those without one alphabetically.
  const size_t grades = line_at(lines, "By Grade");
  const char* order[] = {"G-4", "VF-20", "AU-50", "MS-63", "Choice", "Proof"};
  for (size_t k = 0; k < std::size(order); ++k) {
    EXPECT_EQ(lines[grades + 1 + k].substr(2, std::string(order[k]).size()), order[k]) << k;
  }
  const size_t decades = line_at(lines, "By decade of Year Issued");
  EXPECT_EQ(lines[decades + 1].substr(0, 7), "  1880s");
  EXPECT_EQ(lines[decades + 4].substr(0, 11), "  (no year)");
  EXPECT_EQ(lines[decades + 4].substr(lines[decades + 4].size() - 3), " 17");
}

std::vector<std::string> sample_page_after(const std::string& keys) {
  Scenario s;
  s.write_file("COINS.TXT", sample());
  s.keys(keys);
  s.run({"COINS.TXT"});
  return page_lines(s);
}

TEST(SummaryScreen, PagesWithPgDnPgUpHomeAndEnd) {
  const struct {
    const char* keys;
    int page;
  } cases[] = {
      {"A-s", 1},
      {"A-s PgUp", 1},                // no page before the first
      {"A-s PgDn", 2},
      {"A-s PgDn PgDn PgUp", 2},
      {"A-s End", 5},
      {"A-s End PgDn", 5},            // none after the last
      {"A-s End Home", 1},
      {"A-s PgDn F1 x", 2},           // the help leaves the page as it was
  };
  for (const auto& c : cases) {
    Scenario s;
    s.write_file("COINS.TXT", sample());
    s.keys(c.keys);
    s.run({"COINS.TXT"});
    EXPECT_EQ(page_label(s), "Page " + std::to_string(c.page) + " of 5") << c.keys;
  }
  EXPECT_NE(sample_page_after("A-s"), sample_page_after("A-s PgDn"));
}

TEST(SummaryScreen, F1ShowsItsHelpOverThePage) {
  Scenario s;
  s.write_file("COINS.TXT", sample());
  s.keys("A-s F1");
  s.run({"COINS.TXT"});
  EXPECT_NE(s.screen_text().find("Summary Help"), std::string::npos);
  EXPECT_NE(s.screen_text().find("PgDn      the next page"), std::string::npos);
}

TEST(SummaryScreen, EscReturnsToTheRecordItCameFrom) {
  // Alt-S, and F12 where the terminal tells it from Shift-F2.
  for (const Key summary_key : {Key{0, SCAN_ALT_S}, Key{0, SCAN_F12}}) {
    Scenario s;
    s.write_file("COINS.TXT", numbered_collection(5));
    s.keys("PgDn PgDn Down Down");
    s.console().push_key(summary_key);
    s.keys("PgDn Esc");
    s.run({"COINS.TXT"});
    EXPECT_EQ(session().current_record, 3);
    EXPECT_EQ(session().current_line, 2);
    EXPECT_EQ(s.row(3).substr(18, 6), "Coin 3");
    EXPECT_EQ(s.row(0).find("SUMMARY"), std::string::npos);
    EXPECT_NE(s.row(0).find("Record: 3"), std::string::npos) << s.row(0);
  }
}

TEST(SummaryScreen, CountsTheLineBeingTypedAndNotTheBlankRecordPastTheEnd) {
  Scenario s;
  s.write_file("COINS.TXT", numbered_collection(2));
  // Paging past the last record adds a blank one, which holds no coin.
  s.keys("PgDn PgDn Down Down Down Down Down Down").type("$7.25").keys("A-s");
  s.run({"COINS.TXT"});
  const std::vector<std::string> lines = page_lines(s);
  EXPECT_EQ(lines[0], "Records: 3");
  EXPECT_EQ(lines[3], "  $                   1       7.25       7.25       7.25       7.25");
}

TEST(SummaryScreen, TheSummaryKeyDoesNothingInAPrompt) {
  Scenario s;
  s.write_file("COINS.TXT", numbered_collection(5));
  s.keys("C-PgDn G A-s 4 Enter");
  s.run({"COINS.TXT"});
  EXPECT_EQ(session().current_record, 4);
  EXPECT_EQ(s.row(0).find("SUMMARY"), std::string::npos);
}

}  // namespace
}  // namespace tolvek
