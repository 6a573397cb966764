// Row 0: title, key hint and message; the path line on row 22.
#pragma once

#include <cstdint>
#include <string_view>

#include "os/message_id.h"

namespace tolvek {

inline constexpr int16_t HINT_F1_HELP = 0;
inline constexpr int16_t HINT_ESC_HELP = 1;
inline constexpr int16_t HINT_ESC_MAIN = 2;
inline constexpr int16_t HINT_ESC_DIRECTORY = 3;
inline constexpr int16_t HINT_ESC_PROGRAM = 4;
inline constexpr int16_t HINT_ESC_UTILITIES = 5;
inline constexpr int16_t HINT_ANY_KEY = 6;
inline constexpr int16_t HINT_NONE = 7;

// The cells of row 0 that a message has; a longer one is cut.
inline constexpr int MESSAGE_ROOM = 32;

// Over a screen that is to stay standing (a key map, the run log), the
// work area is not cleared whatever the message.
enum class StatusOver { cleared_screen, standing_screen };
void show_status(int16_t hint, MessageId message, StatusOver over = StatusOver::cleared_screen);
// Row 0 from texts, for a program with a title and messages of its own.
void show_status_texts(std::string_view title, std::string_view hint, std::string_view message);
// Only the message of row 0, over whatever the screen shows.
void show_status_message(MessageId message);

}  // namespace tolvek
