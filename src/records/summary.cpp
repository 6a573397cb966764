/*
 * Counts records as they come and turns the counts into sorted lists at the end. Both summarize
 * functions hand summarize_each a source of positions; it fetches the lines of each record and
 * gives them to one Summarizer, whose finish() builds the Summary. Until then the tallies are
 * keyed by views of the trimmed text, so that text has to stay in place; label_of makes the copies
 * that outlive it.
 */
#include "records/summary.h"

#include <algorithm>
#include <optional>

#include "records/amount.h"
#include "records/record_list.h"

namespace tolvek {

namespace {

constexpr int SERIES_LINE = 0;
constexpr int YEAR_LINE = 1;
constexpr int MINT_LINE = 2;
constexpr int GRADE_LINE = 3;

constexpr std::string_view BLANK_LABEL = "(blank)";
constexpr std::string_view NO_YEAR_LABEL = "(no year)";
constexpr std::string_view OTHERS_LABEL = "others";

std::string_view trimmed(std::string_view line) {
  const size_t first = line.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  // The search from the end cannot fail, since `first` has already found a character to keep.
  return line.substr(first, line.find_last_not_of(" \t\r\n") - first + 1);
}

std::string_view line_of(std::span<const std::string_view> lines, int k) {
  // A record with too few lines reads as blank in the ones it lacks.
  return k < static_cast<int>(lines.size()) ? trimmed(lines[k]) : std::string_view{};
}

// The first run of digits in a text, when it has one that fits.
std::optional<int64_t> first_number(std::string_view text) {
  const size_t start = text.find_first_of("0123456789");
  if (start == std::string_view::npos) return std::nullopt;
  int64_t value = 0;
  for (size_t k = start; k < text.size() && text[k] >= '0' && text[k] <= '9'; ++k) {
    // Tested ahead of the multiplication, so the value ends at 1,000,000,000,009 at most and
    // cannot overflow. A longer number gives none, not its leading part.
    if (value > 100'000'000'000) return std::nullopt;
    value = value * 10 + (text[k] - '0');
  }
  return value;
}

std::string label_of(std::string_view text) { return std::string(text.empty() ? BLANK_LABEL : text); }

// Comes out in the hash map's unspecified order, so the callers sort it.
std::vector<Tally> tallies_of(const std::unordered_map<std::string_view, int64_t>& counts) {
  std::vector<Tally> tallies;
  tallies.reserve(counts.size());
  for (const auto& [text, count] : counts) tallies.push_back({label_of(text), count});
  return tallies;
}

void largest_first(std::vector<Tally>& tallies) {
  std::sort(tallies.begin(), tallies.end(), [](const Tally& a, const Tally& b) {
    // Equal counts go by label, which keeps the hash map's order from showing.
    return a.count != b.count ? a.count > b.count : a.label < b.label;
  });
}

std::vector<Tally> series_tallies(const std::unordered_map<std::string_view, int64_t>& counts) {
  std::vector<Tally> tallies = tallies_of(counts);
  largest_first(tallies);
  if (tallies.size() > SERIES_SHOWN) {
    int64_t others = 0;
    // With 18 series, the 15 largest keep their own rows and the other 3 are summed here, before
    // the resize drops them. The sum goes last even when it is larger than the rows above it.
    for (size_t k = SERIES_SHOWN; k < tallies.size(); ++k) others += tallies[k].count;
    tallies.resize(SERIES_SHOWN);
    tallies.push_back({std::string(OTHERS_LABEL), others});
  }
  return tallies;
}

// VF-20 before EF-40; grades without a number after those with one.
std::vector<Tally> grade_tallies(const std::unordered_map<std::string_view, int64_t>& counts) {
  std::vector<std::pair<std::optional<int64_t>, Tally>> graded;
  for (const auto& [text, count] : counts) graded.push_back({first_number(text), {label_of(text), count}});
  std::sort(graded.begin(), graded.end(), [](const auto& a, const auto& b) {
    if (a.first.has_value() != b.first.has_value()) return a.first.has_value();
    // By now either both have a number or neither has. MS-65 and PR-65 tie at 65 and go by label.
    if (a.first && *a.first != *b.first) return *a.first < *b.first;
    return a.second.label < b.second.label;
  });
  std::vector<Tally> tallies;
  for (auto& [number, tally] : graded) tallies.push_back(std::move(tally));
  return tallies;
}

std::vector<Tally> decade_tallies(const std::unordered_map<std::string_view, int64_t>& counts) {
  std::map<int64_t, int64_t> decades;
  int64_t without = 0;
  for (const auto& [text, count] : counts) {
    if (const std::optional<int64_t> year = first_number(text)) {
      // The division drops the last digit, so 1921 and 1928 both add to 1920. The ordered map then
      // yields the oldest decade first.
      decades[*year / 10 * 10] += count;
    } else {
      without += count;
    }
  }
  std::vector<Tally> tallies;
  for (const auto& [decade, count] : decades) tallies.push_back({std::to_string(decade) + "s", count});
  if (without > 0) tallies.push_back({std::string(NO_YEAR_LABEL), without});
  return tallies;
}

}  // namespace

int64_t AmountTotals::mean() const {
  if (count == 0) return 0;
  // Half the count, added away from zero, makes the truncating division round to the nearest: a
  // total of 5 over 2 gives (5 + 1) / 2 = 3, and -5 gives -3.
  const int64_t half = count / 2;
  return (total >= 0 ? total + half : total - half) / count;
}

void Summarizer::add(std::span<const std::string_view> lines) {
  // Leaves before any count changes; a record without lines goes the same way.
  if (std::all_of(lines.begin(), lines.end(), [](std::string_view line) { return trimmed(line).empty(); })) return;
  ++records_;
  for (size_t k = 0; k < AMOUNT_LINES.size(); ++k) {
    const std::string_view text = line_of(lines, AMOUNT_LINES[k]);
    Money& money = money_[k];
    if (text.empty()) {
      ++money.blank;
      continue;
    }
    const std::optional<Amount> amount = read_amount(text);
    if (!amount) {
      ++money.unreadable;
      continue;
    }
    AmountTotals& totals = money.by_currency[amount->currency];
    // A count of 0 marks a new entry, whose lowest and highest are not amounts yet: without the
    // test, a first amount of 500 would leave the lowest at 0. The count therefore goes up only
    // after both comparisons.
    if (totals.count == 0 || amount->hundredths < totals.lowest) totals.lowest = amount->hundredths;
    if (totals.count == 0 || amount->hundredths > totals.highest) totals.highest = amount->hundredths;
    ++totals.count;
    // The builtin stores the wrapped sum and reports it. The flag is never cleared, so a sum that
    // comes back into range later still counts as unknown.
    if (__builtin_add_overflow(totals.total, amount->hundredths, &totals.total)) totals.overflow = true;
  }
  ++series_[line_of(lines, SERIES_LINE)];
  ++years_[line_of(lines, YEAR_LINE)];
  ++mints_[line_of(lines, MINT_LINE)];
  ++grades_[line_of(lines, GRADE_LINE)];
}

Summary Summarizer::finish() const {
  Summary summary;
  summary.records = records_;
  for (size_t k = 0; k < AMOUNT_LINES.size(); ++k) {
    AmountLine& line = summary.amounts[k];
    line.blank = money_[k].blank;
    line.unreadable = money_[k].unreadable;
    // The map keeps currencies in order, and the empty one sorts first.
    for (const auto& [currency, totals] : money_[k].by_currency) {
      // add() leaves the currency inside the totals empty; only the map's key has it.
      line.by_currency.push_back(totals);
      line.by_currency.back().currency = currency;
    }
  }
  summary.series = series_tallies(series_);
  summary.mints = tallies_of(mints_);
  largest_first(summary.mints);
  summary.grades = grade_tallies(grades_);
  summary.decades = decade_tallies(years_);
  return summary;
}

namespace {

// Adds the record at each position `next` gives, until it gives none.
template <typename NextPosition>
Summary summarize_each(const RecordList& records, int field_count, NextPosition next) {
  Summarizer summarizer;
  std::array<std::string_view, RecordText::MAX_LINES> held;
  // The clamp keeps the span within `held` for any field count. The maps copy the views
  // themselves, so `held` can be refilled for each record.
  const std::span<std::string_view> lines =
      std::span(held).first(static_cast<size_t>(std::clamp(field_count, 0, RecordText::MAX_LINES)));
  for (std::optional<int32_t> r = next(); r; r = next()) {
    records.lines_view(*r, lines);
    summarizer.add(lines);
  }
  return summarizer.finish();
}

}  // namespace

// `count` must not exceed the list's size, as it is not compared with it here; zero or less gives
// an empty summary.
Summary summarize(const RecordList& records, int32_t count, int field_count) {
  int32_t r = 0;
  return summarize_each(records, field_count,
                        [&]() -> std::optional<int32_t> { return r < count ? std::optional(r++) : std::nullopt; });
}

Summary summarize_positions(const RecordList& records, std::span<const int32_t> positions, int field_count) {
  size_t k = 0;
  return summarize_each(records, field_count, [&]() -> std::optional<int32_t> {
    // A position the list does not hold counts for nothing.
    while (k < positions.size() && (positions[k] < 0 || positions[k] >= records.size())) ++k;
    // A position given twice is counted twice.
    return k < positions.size() ? std::optional(positions[k++]) : std::nullopt;
  });
}

}  // namespace tolvek
