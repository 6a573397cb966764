// What a collection holds at a glance: how many records, what their amounts
// come to per currency, and how they divide by Series, Mint, Grade and the
// decade of Year Issued.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tolvek {

// The record lines that hold money, in the order the summary shows them.
inline constexpr std::array<int, 3> AMOUNT_LINES = {6, 7, 8};  // Market Value, Minimum Bid, Payment
inline constexpr std::array<std::string_view, 3> AMOUNT_NAMES = {"Market Value", "Minimum Bid", "Payment"};
// How many series the summary names; the rest are counted together.
inline constexpr size_t SERIES_SHOWN = 15;

struct AmountTotals {
  std::string currency;  // empty for amounts written without one
  int64_t count = 0;
  int64_t total = 0;  // all in hundredths
  int64_t lowest = 0;
  int64_t highest = 0;
  bool overflow = false;  // the total went past what 64 bits hold: total and mean are unknown
  int64_t mean() const;
};

struct AmountLine {
  std::vector<AmountTotals> by_currency;  // amounts without a currency first, then by currency
  int64_t blank = 0;
  int64_t unreadable = 0;  // lines holding something that is not an amount
};

struct Tally {
  std::string label;  // code page 437, as in the records
  int64_t count = 0;
};

struct Summary {
  int64_t records = 0;
  std::array<AmountLine, AMOUNT_LINES.size()> amounts;
  std::vector<Tally> series;   // the largest first, then "others"
  std::vector<Tally> mints;    // the largest first
  std::vector<Tally> grades;   // by the grade's number, then those without one alphabetically
  std::vector<Tally> decades;  // oldest first, then those without a year
};

// Takes records one at a time; a record whose lines are all blank is not
// counted. The texts added must outlive the summarizer.
class Summarizer {
 public:
  // `lines` are a record's lines as stored (each may end with its line feed).
  void add(std::span<const std::string_view> lines);
  Summary finish() const;

 private:
  struct Money {
    std::map<std::string, AmountTotals> by_currency;
    int64_t blank = 0;
    int64_t unreadable = 0;
  };
  int64_t records_ = 0;
  std::array<Money, AMOUNT_LINES.size()> money_;
  std::unordered_map<std::string_view, int64_t> series_, mints_, grades_, years_;
};

class RecordList;

// The summary of the first `count` records of the list, each of
// `field_count` lines.
Summary summarize(const RecordList& records, int32_t count, int field_count);
// The summary of the records at `positions` (each a position in the list).
Summary summarize_positions(const RecordList& records, std::span<const int32_t> positions, int field_count);

}  // namespace tolvek
