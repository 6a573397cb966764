// The texts of row 0: messages by MessageId and key hints by HintId, with
// what showing each message does to the rest of the screen.
#pragma once

#include <string>
#include <string_view>

namespace tolvek {

// The text of a message; 0 is the module's record label.
std::string message_text(int message);
// Whether the work area is cleared and the version box drawn first.
bool message_clears_work_area(int message);
// Whether the path line on row 22 is painted with it.
bool message_shows_path(int message);

std::string_view hint_text(int hint);

}  // namespace tolvek
