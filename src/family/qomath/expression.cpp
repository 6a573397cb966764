/*
 * Works out an expression by recursive descent, computing values while reading, without building a
 * tree. Each grammar level calls the next tighter one and leaves the shared position just behind
 * what it has read. An error at any depth throws a Failure with that position, which evaluate
 * turns into an Evaluation, so callers see no exception for a bad expression. number_text is the
 * way back, from a value to text that can be parsed again.
 */
#include "family/qomath/expression.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tolvek::family {

namespace {

// Below this limit a double holds each whole number exactly; 10^15 itself already goes the "%.12g"
// way and shows as 1e+15.
constexpr double WHOLE_NUMBERS_SHOWN = 1e15;

struct Failure {
  std::string error;
  size_t at;
};

// expression := term { (+|-) term }
// term       := unary { (*|/|%) unary }
// unary      := (+|-) unary | power
// power      := primary [ ^ unary ]
// primary    := number | R | M | ( expression )
class Parser {
 public:
  Parser(std::string_view text, const Names& names) : text_(text), names_(names) {}

  double parse() {
    const double value = expression();
    skip_blanks();
    // Text left over means that expression() stopped at something it could not use, as the second
    // 3 in "2 3".
    if (at_ < text_.size()) {
      if (text_[at_] == ')') fail("\")\" without \"(\"");
      fail("\"" + std::string(1, text_[at_]) + "\" is not expected here");
    }
    return value;
  }

 private:
  std::string_view text_;
  const Names& names_;
  size_t at_ = 0;

  [[noreturn]] void fail(std::string error) { throw Failure{std::move(error), at_}; }

  void skip_blanks() {
    while (at_ < text_.size() && text_[at_] == ' ') ++at_;
  }
  // On success the position is just past c; on failure blanks may have been skipped, but nothing
  // else.
  bool take(char c) {
    skip_blanks();
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }

  double expression() {
    // The loop makes equal operators group from the left: 10-3-2 is (10-3)-2 = 5.
    double value = term();
    for (;;) {
      if (take('+')) {
        value += term();
      } else if (take('-')) {
        value -= term();
      } else {
        return value;
      }
    }
  }

  double term() {
    double value = unary();
    for (;;) {
      // Kept so that a zero divisor, known only after it has been read, is reported back at the
      // operator and not behind the divisor.
      const size_t op = at_;
      if (take('*')) {
        value *= unary();
      } else if (take('/') || take('%')) {
        const bool remainder = text_[at_ - 1] == '%';
        const double divisor = unary();
        if (divisor == 0) {
          at_ = op;
          fail(remainder ? "Remainder of a division by zero" : "Division by zero");
        }
        // fmod takes the sign of the left operand, so -7%3 gives -1 and 7%-3 gives 1.
        value = remainder ? std::fmod(value, divisor) : value / divisor;
      } else {
        return value;
      }
    }
  }

  double unary() {
    // The sign applies after the power, since unary() reaches power() below it: -3^2 is -(3^2) =
    // -9.
    if (take('-')) return -unary();
    if (take('+')) return unary();
    return power();
  }

  double power() {
    const double base = primary();
    const size_t op = at_;
    if (!take('^')) return base;
    // Reading the exponent through unary() allows 2^-1 and groups from the right: 2^3^2 is 2^9 =
    // 512.
    const double exponent = unary();
    if (base == 0 && exponent < 0) {
      at_ = op;
      fail("Division by zero (zero to a negative power)");
    }
    // pow would give NaN here, which evaluate would report as too large a result.
    if (base < 0 && exponent != std::floor(exponent)) {
      at_ = op;
      fail("No real result (a negative number to a fraction)");
    }
    return std::pow(base, exponent);
  }

  double primary() {
    skip_blanks();
    if (at_ >= text_.size()) fail(at_ == 0 ? "Nothing to work out" : "A number is missing at the end");
    const char c = text_[at_];
    if (take('(')) {
      const double value = expression();
      if (!take(')')) fail("\")\" is missing");
      return value;
    }
    if (c == 'R' || c == 'r') {
      ++at_;
      return names_.result;
    }
    if (c == 'M' || c == 'm') {
      ++at_;
      return names_.memory;
    }
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') return number();
    fail("A number is expected, not \"" + std::string(1, c) + "\"");
  }

  double number() {
    const size_t start = at_;
    bool digits = false, point = false;
    while (at_ < text_.size()) {
      const char c = text_[at_];
      if (std::isdigit(static_cast<unsigned char>(c))) {
        digits = true;
      } else if (c == '.' && !point) {
        point = true;
      } else {
        break;
      }
      ++at_;
    }
    if (!digits) {
      at_ = start;
      fail("\".\" is not a number");
    }
    // An exponent, as the calculator itself shows large and small numbers.
    if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
      // The e is taken only when a digit follows, after an optional sign. In "2e+" the number ends
      // at 2, and parse() then refuses the e.
      size_t after = at_ + 1;
      if (after < text_.size() && (text_[after] == '+' || text_[after] == '-')) ++after;
      if (after < text_.size() && std::isdigit(static_cast<unsigned char>(text_[after]))) {
        at_ = after;
        while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) ++at_;
      }
    }
    // strtod needs a terminating zero, which a string_view does not promise, hence the copy.
    return std::strtod(std::string(text_.substr(start, at_ - start)).c_str(), nullptr);
  }
};

}  // namespace

Evaluation evaluate(std::string_view text, const Names& names) {
  try {
    const double value = Parser(text, names).parse();
    if (!std::isfinite(value)) return {false, 0, "The result is too large", 0};
    // Turns a negative zero, as from 0*-1, into plain zero.
    return {true, value == 0 ? 0.0 : value, {}, 0};
  } catch (const Failure& failure) {
    return {false, 0, failure.error, failure.at};
  }
}

std::string number_text(double value) {
  char text[32];
  // A whole number that a double holds exactly is shown in full: 12
  // digits would show 10^13+30 as 1e+13.
  if (value == std::floor(value) && std::fabs(value) < WHOLE_NUMBERS_SHOWN) {
    std::snprintf(text, sizeof text, "%.0f", value == 0 ? 0.0 : value);
  } else {
    std::snprintf(text, sizeof text, "%.12g", value);
  }
  return text;
}

}  // namespace tolvek::family
