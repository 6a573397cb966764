/*
 * Lays a Summary out as rows of text: the record count, a small table for each money line, then
 * four bar charts, with an empty line ahead of each block. summary_lines passes one vector through
 * add_amounts and add_chart, which append to it in the order shown. Table rows and bars are joined
 * from padded columns and then cut to the width by fitted().
 */
#include "records/summary_text.h"

#include <algorithm>
#include <cstdio>

#include "screen/fit_text.h"
#include "screen/number_text.h"

namespace tolvek {

namespace {

constexpr int LABEL_WIDTH = 14;
constexpr int COUNT_WIDTH = 9;
constexpr int FULL_AMOUNT_WIDTH = 14;
constexpr int MIN_AMOUNT_WIDTH = 10;
constexpr int TALLY_LABEL_WIDTH = 22;

// Text as wide as the column or wider is kept whole: a number loses no digits, and the rest of the
// row shifts instead.
std::string right(const std::string& text, int width) {
  return text.size() >= static_cast<size_t>(width) ? text : std::string(width - text.size(), ' ') + text;
}

std::string left(const std::string& text, int width) {
  std::string shown = fit_text(text, width);
  // Relies on fit_text giving at most `width` characters, as the unsigned subtraction would wrap
  // otherwise.
  return shown + std::string(width - shown.size(), ' ');
}

std::string fitted(const std::string& text, int width) {
  std::string line = fit_text(text, width);
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

// The amounts' column width: narrower where the width is short of the
// usual, so that the highest amount still shows inside the summary
// screen's frame, and never so narrow that two amounts run together.
int amount_width(const AmountLine& amounts, int width) {
  size_t widest = 0;
  for (const AmountTotals& totals : amounts.by_currency) {
    for (const int64_t value : {totals.total, totals.mean(), totals.lowest, totals.highest}) {
      widest = std::max(widest, format_hundredths(value).size());
    }
  }
  // Four columns share what the label and the count leave: a width of 79 gives (79 - 14 - 9) / 4 =
  // 14 each, 71 gives 12, and below 63 they stay at 10.
  const int fitting = std::clamp((width - LABEL_WIDTH - COUNT_WIDTH) / 4, MIN_AMOUNT_WIDTH, FULL_AMOUNT_WIDTH);
  // One more than the longest amount keeps a blank between neighbours, even if the row then runs
  // past the width and is cut.
  return std::max(fitting, static_cast<int>(widest) + 1);
}

void add_amounts(std::vector<std::string>& lines, std::string_view name, const AmountLine& amounts, int width) {
  const int column = amount_width(amounts, width);
  lines.push_back(fitted(left(std::string(name), LABEL_WIDTH) + right("Amounts", COUNT_WIDTH) +
                             right("Total", column) + right("Mean", column) +
                             right("Lowest", column) + right("Highest", column),
                         width));
  if (amounts.by_currency.empty()) lines.push_back("  none");
  for (const AmountTotals& totals : amounts.by_currency) {
    // An overflowed total has wrapped, and the mean is made from it, so neither is shown. The
    // lowest and highest are single amounts and still hold. The 9 characters of the words fit the
    // narrowest column with a blank to spare.
    const std::string total = totals.overflow ? "too large" : format_hundredths(totals.total);
    const std::string mean = totals.overflow ? "too large" : format_hundredths(totals.mean());
    lines.push_back(fitted(left("  " + (totals.currency.empty() ? std::string("(none)") : totals.currency),
                                LABEL_WIDTH) +
                               right(grouped(totals.count), COUNT_WIDTH) + right(total, column) +
                               right(mean, column) + right(format_hundredths(totals.lowest), column) +
                               right(format_hundredths(totals.highest), column),
                           width));
  }
  lines.push_back("  Blank: " + grouped(amounts.blank) + "   Not an amount: " + grouped(amounts.unreadable));
}

std::string bar(int64_t count, int64_t most, int room, BarGlyphs bars) {
  const int64_t steps = bars.half ? 2 * room : room;
  // Rounds to the nearest step, and the largest count fills the room. With halves, 1 of 3 in a
  // room of 10 gives (1 * 20 + 1) / 3 = 7 steps: 3 whole characters and a half.
  int64_t units = most == 0 ? 0 : (count * steps + most / 2) / most;
  // A count too small for a step still shows, unlike a count of zero.
  if (count > 0 && units == 0) units = 1;
  std::string text(static_cast<size_t>(bars.half ? units / 2 : units), bars.whole);
  if (bars.half && units % 2 != 0) text += bars.half;
  return text;
}

void add_chart(std::vector<std::string>& lines, const std::string& title, const std::vector<Tally>& tallies,
               int width, BarGlyphs bars) {
  lines.push_back(title);
  if (tallies.empty()) lines.push_back("  none");
  int64_t most = 0;
  for (const Tally& tally : tallies) most = std::max(most, tally.count);
  const int count_width = static_cast<int>(grouped(static_cast<uint64_t>(most)).size());
  // What is left after the indent, the label, two blanks and the widest count, so that the longest
  // bar does not push its count out. A width of 80 and a largest count of 1,234 leave 80 - 2 - 22
  // - 1 - 1 - 5 = 49.
  const int room = std::max(1, width - 2 - TALLY_LABEL_WIDTH - 1 - 1 - count_width);
  for (const Tally& tally : tallies) {
    const std::string shown = bar(tally.count, most, room, bars);
    lines.push_back(fitted("  " + left(tally.label, TALLY_LABEL_WIDTH) + " " + shown + " " +
                               grouped(static_cast<uint64_t>(tally.count)),
                           width));
  }
}

}  // namespace

std::string format_hundredths(int64_t hundredths) {
  // Negated as unsigned, because the lowest int64_t has no positive counterpart.
  const uint64_t magnitude = hundredths < 0 ? 0 - static_cast<uint64_t>(hundredths) : static_cast<uint64_t>(hundredths);
  char cents[4];
  std::snprintf(cents, sizeof cents, ".%02u", static_cast<unsigned>(magnitude % 100));
  // The sign is written apart, since the whole part of -50 is 0 and would carry none.
  return (hundredths < 0 ? "-" : "") + grouped(magnitude / 100) + cents;
}

std::vector<std::string> summary_lines(const Summary& summary, int width, BarGlyphs bars) {
  std::vector<std::string> lines;
  lines.push_back("Records: " + grouped(static_cast<uint64_t>(summary.records)));
  for (size_t k = 0; k < AMOUNT_LINES.size(); ++k) {
    lines.emplace_back();
    add_amounts(lines, AMOUNT_NAMES[k], summary.amounts[k], width);
  }
  const std::pair<const char*, const std::vector<Tally>*> charts[] = {
      {"By Series", &summary.series},
      {"By Mint", &summary.mints},
      {"By Grade", &summary.grades},
      {"By decade of Year Issued", &summary.decades},
  };
  for (const auto& [title, tallies] : charts) {
    lines.emplace_back();
    add_chart(lines, title, *tallies, width, bars);
  }
  return lines;
}

}  // namespace tolvek
