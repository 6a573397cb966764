#include "records/amount.h"

namespace tolvek {

namespace {

// $, and code page 437's cent, pound, yen, peseta and florin signs.
constexpr std::string_view CURRENCY_SIGNS = "$\x9B\x9C\x9D\x9E\x9F";
// More digits than this before the point would not fit in hundredths.
constexpr size_t MOST_WHOLE_DIGITS = 16;

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }
bool is_letter(char c) { return is_upper(c) || (c >= 'a' && c <= 'z'); }
bool is_sign(char c) { return CURRENCY_SIGNS.find(c) != std::string_view::npos; }

// A run of digits and the separator written before it (none for the first).
struct DigitRun {
  char separator;
  std::string_view digits;
};

size_t digits_from(std::string_view line, size_t at) {
  size_t end = at;
  while (end < line.size() && is_digit(line[end])) ++end;
  return end - at;
}

// The runs of digits from `at` on, split where a separator stands between
// digits, walked one after another. A blank or an apostrophe only ever
// groups thousands, so it joins a run of exactly three digits and
// otherwise ends the number ("12 50" is 12).
class DigitRuns {
 public:
  DigitRuns(std::string_view line, size_t at)
      : line_(line), run_{'\0', line.substr(at, digits_from(line, at))}, next_(at + run_.digits.size()) {}

  const DigitRun& run() const { return run_; }

  // Moves to the next run; false when the number has ended.
  bool advance() {
    if (next_ + 1 >= line_.size()) return false;
    const char separator = line_[next_];
    if (separator != ',' && separator != '.' && separator != ' ' && separator != '\'') return false;
    const size_t count = digits_from(line_, next_ + 1);
    if (count == 0) return false;
    if ((separator == ' ' || separator == '\'') && count != 3) return false;
    run_ = {separator, line_.substr(next_ + 1, count)};
    next_ += 1 + count;
    return true;
  }

 private:
  std::string_view line_;
  DigitRun run_;
  size_t next_;
};

// Which run, if any, follows the decimal point. With both marks written
// the last is the point; with one, written once before other than three
// digits it is the point, and otherwise it groups thousands.
std::optional<size_t> decimal_run(std::string_view line, size_t at) {
  size_t commas = 0, dots = 0, last = 0, last_digits = 0;
  DigitRuns runs(line, at);
  for (size_t k = 1; runs.advance(); ++k) {
    const char separator = runs.run().separator;
    if (separator == ',') ++commas;
    if (separator == '.') ++dots;
    if (separator == ',' || separator == '.') {
      last = k;
      last_digits = runs.run().digits.size();
    }
  }
  if (commas > 0 && dots > 0) return last;
  if (commas + dots == 1 && last_digits != 3) return last;
  return std::nullopt;
}

// The whole part's digits gathered run by run; more than fit in
// hundredths make it no amount.
struct WholePart {
  int64_t value = 0;
  size_t significant = 0;

  bool add(std::string_view digits) {
    for (const char digit : digits) {
      if (significant == 0 && digit == '0') continue;
      if (++significant > MOST_WHOLE_DIGITS) return false;
      value = value * 10 + (digit - '0');
    }
    return true;
  }
};

std::string currency_before(std::string_view line, size_t at) {
  if (at > 0 && line[at - 1] == ' ') --at;
  if (at > 0 && is_sign(line[at - 1])) return std::string(1, line[at - 1]);
  if (at >= 3 && is_upper(line[at - 1]) && is_upper(line[at - 2]) && is_upper(line[at - 3]) &&
      (at == 3 || !is_letter(line[at - 4])))
    return std::string(line.substr(at - 3, 3));
  return {};
}

std::string currency_after(std::string_view line, size_t at) {
  if (at < line.size() && line[at] == ' ') ++at;
  if (at < line.size() && is_sign(line[at])) return std::string(1, line[at]);
  if (at + 3 <= line.size() && is_upper(line[at]) && is_upper(line[at + 1]) && is_upper(line[at + 2]) &&
      (at + 3 == line.size() || !is_letter(line[at + 3])))
    return std::string(line.substr(at, 3));
  return {};
}

// The plain forms most lines hold, "1234.50", "$950" and the like: an
// optional sign, up to MOST_WHOLE_DIGITS digits and an optional point with
// two digits, and nothing else. Nothing for any other line, which the full
// reading then takes, and whose result it would be for these.
std::optional<Amount> read_plain(std::string_view line) {
  const size_t first = !line.empty() && is_sign(line[0]) ? 1 : 0;
  const size_t whole_digits = digits_from(line, first);
  if (whole_digits == 0 || whole_digits > MOST_WHOLE_DIGITS) return std::nullopt;
  int64_t whole = 0;
  size_t at = first;
  for (; at < first + whole_digits; ++at) whole = whole * 10 + (line[at] - '0');
  int64_t cents = 0;
  if (at != line.size()) {
    if (line.size() - at != 3 || line[at] != '.' || !is_digit(line[at + 1]) || !is_digit(line[at + 2])) {
      return std::nullopt;
    }
    cents = 10 * (line[at + 1] - '0') + (line[at + 2] - '0');
  }
  return Amount{whole * 100 + cents, std::string(line.substr(0, first))};
}

}  // namespace

std::optional<Amount> read_amount(std::string_view line) {
  if (std::optional<Amount> plain = read_plain(line)) return plain;
  size_t first = 0;
  while (first < line.size() && !is_digit(line[first])) ++first;
  if (first == line.size()) return std::nullopt;

  WholePart whole;
  std::string_view fraction;
  size_t start = first;
  const char* end = nullptr;
  if (first > 0 && line[first - 1] == '.') {  // ".50" is half of one
    fraction = line.substr(first, digits_from(line, first));
    start = first - 1;
    end = fraction.data() + fraction.size();
  } else {
    const std::optional<size_t> point = decimal_run(line, first);
    DigitRuns runs(line, first);
    for (size_t k = 0;; ++k) {
      if (point && k == *point) {
        fraction = runs.run().digits;
        break;
      }
      if (!whole.add(runs.run().digits)) return std::nullopt;
      if (!runs.advance()) break;
    }
    end = runs.run().digits.data() + runs.run().digits.size();
  }

  int64_t hundredths = whole.value * 100;
  if (fraction.size() > 0) hundredths += 10 * (fraction[0] - '0');
  if (fraction.size() > 1) hundredths += fraction[1] - '0';
  if (fraction.size() > 2 && fraction[2] >= '5') ++hundredths;

  std::string currency = currency_before(line, start);
  if (currency.empty()) currency = currency_after(line, static_cast<size_t>(end - line.data()));
  return Amount{hundredths, std::move(currency)};
}

}  // namespace tolvek
