// The texts of row 0: messages by MessageId and key hints by HintId, with
// what showing each message does to the rest of the screen.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tolvek {

// Notices over the record screen about its history and its Goto.
inline constexpr int16_t MESSAGE_UNDONE = 45;
inline constexpr int16_t MESSAGE_REDONE = 46;
inline constexpr int16_t MESSAGE_NOTHING_TO_UNDO = 47;
inline constexpr int16_t MESSAGE_NOTHING_TO_REDO = 48;
inline constexpr int16_t MESSAGE_NO_SUCH_RECORD = 49;
inline constexpr int16_t MESSAGE_CANNOT_BE_UNDONE = 50;

// The text of a message; 0 is the module's record label.
std::string message_text(int message);
// Whether the work area is cleared and the version box drawn first.
bool message_clears_work_area(int message);
// Whether the path line on row 22 is painted with it.
bool message_shows_path(int message);

std::string_view hint_text(int hint);

}  // namespace tolvek
