// One terminal description from the terminfo database, current while the
// object lives. Only one may be alive at a time.
#pragma once

#include <stdexcept>
#include <string>

namespace tolvek {

// The terminal cannot run the program (unknown type, no cursor addressing,
// not a terminal at all).
struct TerminalUnavailable : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class TerminfoEntry {
 public:
  // `name` nullptr means the terminal named by TERM. Throws TerminalUnavailable.
  TerminfoEntry(const char* name, int fd);
  ~TerminfoEntry();
  TerminfoEntry(const TerminfoEntry&) = delete;
  TerminfoEntry& operator=(const TerminfoEntry&) = delete;

  // Empty when the terminal lacks the capability. Padding is removed.
  std::string string(const char* capability) const;
  // -1 when absent.
  int number(const char* capability) const;
};

// A string capability with its parameters filled in.
std::string with_parameters(const std::string& capability, int first, int second = 0);

}  // namespace tolvek
