#include "records/amount.h"

#include <vector>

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

// The digits from `at` on, split where a separator stands between digits.
// A blank or an apostrophe only ever groups thousands, so it joins a run
// of exactly three digits and otherwise ends the number ("12 50" is 12).
std::vector<DigitRun> digit_runs(std::string_view line, size_t at) {
  std::vector<DigitRun> runs{{'\0', line.substr(at, digits_from(line, at))}};
  size_t next = at + runs.back().digits.size();
  while (next + 1 < line.size()) {
    const char separator = line[next];
    if (separator != ',' && separator != '.' && separator != ' ' && separator != '\'') break;
    const size_t count = digits_from(line, next + 1);
    if (count == 0) break;
    if ((separator == ' ' || separator == '\'') && count != 3) break;
    runs.push_back({separator, line.substr(next + 1, count)});
    next += 1 + count;
  }
  return runs;
}

// Which run, if any, follows the decimal point. With both marks written
// the last is the point; with one, written once before other than three
// digits it is the point, and otherwise it groups thousands.
std::optional<size_t> decimal_run(const std::vector<DigitRun>& runs) {
  size_t commas = 0, dots = 0, last = 0;
  for (size_t k = 1; k < runs.size(); ++k) {
    if (runs[k].separator == ',') ++commas;
    if (runs[k].separator == '.') ++dots;
    if (runs[k].separator == ',' || runs[k].separator == '.') last = k;
  }
  if (commas > 0 && dots > 0) return last;
  if (commas + dots == 1 && runs[last].digits.size() != 3) return last;
  return std::nullopt;
}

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

}  // namespace

std::optional<Amount> read_amount(std::string_view line) {
  size_t first = 0;
  while (first < line.size() && !is_digit(line[first])) ++first;
  if (first == line.size()) return std::nullopt;

  std::vector<DigitRun> runs;
  std::optional<size_t> point;
  size_t start = first;
  if (first > 0 && line[first - 1] == '.') {  // ".50" is half of one
    runs = {{'\0', {}}, {'.', line.substr(first, digits_from(line, first))}};
    point = 1;
    start = first - 1;
  } else {
    runs = digit_runs(line, first);
    point = decimal_run(runs);
    if (point) runs.resize(*point + 1);
  }

  std::string whole;
  for (size_t k = 0; k < (point ? *point : runs.size()); ++k) whole += runs[k].digits;
  const size_t leading_zeros = whole.find_first_not_of('0');
  if (leading_zeros != std::string::npos && whole.size() - leading_zeros > MOST_WHOLE_DIGITS) return std::nullopt;

  int64_t hundredths = 0;
  for (const char digit : whole) hundredths = hundredths * 10 + (digit - '0');
  hundredths *= 100;
  if (point) {
    const std::string_view fraction = runs[*point].digits;
    if (fraction.size() > 0) hundredths += 10 * (fraction[0] - '0');
    if (fraction.size() > 1) hundredths += fraction[1] - '0';
    if (fraction.size() > 2 && fraction[2] >= '5') ++hundredths;
  }

  const char* end = runs.back().digits.data() + runs.back().digits.size();
  std::string currency = currency_before(line, start);
  if (currency.empty()) currency = currency_after(line, static_cast<size_t>(end - line.data()));
  return Amount{hundredths, std::move(currency)};
}

}  // namespace tolvek
