/*
 * Reads capabilities through the curses library's global current terminal, which the constructor
 * sets and the destructor frees, so the lookups work only while a TerminfoEntry lives.
 */
#include "screen/terminal/terminfo_entry.h"

#include <cstdlib>
#include <curses.h>
#include <term.h>

namespace tolvek {

namespace {

// Terminfo strings may carry padding as "$<5>" or "$<2*/>"; no terminal this
// program runs on needs it, and written out it would show as text.
std::string without_padding(std::string_view text) {
  std::string result;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '$' && i + 1 < text.size() && text[i + 1] == '<') {
      // Without a closing '>' the "$<" stays as text; "a$<5>b" becomes "ab".
      if (const size_t end = text.find('>', i); end != std::string_view::npos) {
        i = end;
        continue;
      }
    }
    result.push_back(text[i]);
  }
  return result;
}

}  // namespace

TerminfoEntry::TerminfoEntry(const char* name, int fd) {
  if (name == nullptr) name = std::getenv("TERM");
  if (name == nullptr || *name == '\0') throw TerminalUnavailable("TERM is not set");
  int status = 0;
  // Given a status pointer, setupterm returns an error instead of printing and exiting.
  if (setupterm(name, fd, &status) != OK) {
    throw TerminalUnavailable(std::string("no terminal description for \"") + name + "\"");
  }
}

TerminfoEntry::~TerminfoEntry() { del_curterm(cur_term); }

std::string TerminfoEntry::string(const char* capability) const {
  const char* value = tigetstr(capability);
  // tigetstr gives null for an absent capability and -1 for a name that is no string capability.
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  return without_padding(value);
}

int TerminfoEntry::number(const char* capability) const {
  const int value = tigetnum(capability);
  // Folds in the -2 of a name that is no numeric capability.
  return value < 0 ? -1 : value;
}

std::string with_parameters(const std::string& capability, int first, int second) {
  if (capability.empty()) return {};
  const char* result = tiparm(capability.c_str(), first, second);
  return result ? result : "";
}

}  // namespace tolvek
