// The calculator's state without its screen: the running result, the memory
// and the tape of the latest results.
#pragma once

#include <deque>
#include <string>

#include "family/qomath/expression.h"

namespace tolvek::family {

inline constexpr size_t TAPE_LINES = 14;

struct Calculator {
  Names names;                  // the running result and the memory
  std::deque<std::string> tape;  // "expression = result", the newest last

  // Works a line out. A line that begins with an operator other than "-"
  // goes on from the running result. On success the result is the new
  // running result and goes on the tape.
  Evaluation enter(const std::string& line);
  void store() { names.memory = names.result; }
  void add_to_memory() { names.memory += names.result; }
  void clear_memory() { names.memory = 0; }
};

}  // namespace tolvek::family
