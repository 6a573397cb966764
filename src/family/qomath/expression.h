// Arithmetic expressions: + - * / % (remainder) ^ (power, right to left),
// parentheses, decimal numbers (with an exponent too, as 1.5e+20), and the
// names R (the running result) and M (the memory).
#pragma once

#include <string>
#include <string_view>

namespace tolvek::family {

struct Evaluation {
  bool ok = false;
  double value = 0;
  std::string error;  // when not ok
  size_t at = 0;      // where in the text the error was found
};

struct Names {
  double result = 0;  // R
  double memory = 0;  // M
};

Evaluation evaluate(std::string_view text, const Names& names);

// A number as the calculator shows it, in a form that evaluate reads back:
// a whole number below 10^15 in full, any other at most 12 significant
// digits, without trailing zeros.
std::string number_text(double value);

}  // namespace tolvek::family
