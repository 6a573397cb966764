/*
 * Evaluates one line against the running result and memory. A failed line leaves result and tape
 * as they were; a good one updates both.
 */
#include "family/qomath/calculator.h"

namespace tolvek::family {

namespace {

bool goes_on_from_result(const std::string& line) {
  const size_t first = line.find_first_not_of(' ');
  return first != std::string::npos && std::string_view("+*/%^").find(line[first]) != std::string_view::npos;
}

}  // namespace

Evaluation Calculator::enter(const std::string& line) {
  const bool goes_on = goes_on_from_result(line);
  std::string prefix = goes_on ? number_text(names.result) : std::string();
  // On the tape a negative result stands in brackets: (-3)^2, not -3^2.
  if (names.result < 0 && goes_on) prefix = "(" + prefix + ")";
  Evaluation e = evaluate(goes_on ? "R" + line : line, names);
  if (goes_on && !e.ok && e.at > 0) --e.at;
  if (!e.ok) return e;
  names.result = e.value;
  const size_t first = line.find_first_not_of(' ');
  tape.push_back(prefix + line.substr(first == std::string::npos ? line.size() : first) + " = " + number_text(e.value));
  if (tape.size() > TAPE_LINES) tape.pop_front();
  return e;
}

}  // namespace tolvek::family
