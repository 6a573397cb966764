// Where a jump leads, as tests name and print it.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "os/control_codes.h"

namespace tolvek {

// In words: the destination, the message when it is not the destination's
// own, the launcher item of a function key.
inline std::string describe(const Arrival& arrival) {
  static const char* const NAMES[] = {
      "main menu",  "command line file", "records sorted", "help menu",     "help menu overlay", "help key",
      "function key", "directory menu",  "utilities menu", "command entry", "table menu",
  };
  std::string text = NAMES[static_cast<int>(arrival.to)];
  if (arrival.message != arrival_at(arrival.to).message) {
    text += " with message " + std::to_string(static_cast<int>(arrival.message));
  }
  if (arrival.to == Destination::function_key) text += " " + std::to_string(arrival.launcher_item);
  return text;
}

inline void PrintTo(const Arrival& arrival, std::ostream* out) { *out << describe(arrival); }

inline Arrival main_menu_with(MessageId message) { return {Destination::main_menu, message}; }
inline Arrival directory_menu_with(MessageId message) { return {Destination::directory_menu, message}; }
inline Arrival launcher_item(int item) { return {Destination::function_key, MessageId::main_menu, item}; }

// Where action goes, or nothing when it returns.
template <class Action>
std::optional<Arrival> arrival_of(Action&& action) {
  try {
    action();
  } catch (const DestinationJump& jump) {
    return jump.arrival;
  }
  return std::nullopt;
}

}  // namespace tolvek
