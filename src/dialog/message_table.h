// The texts of row 0: messages by MessageId and key hints by HintId, with
// what showing each message does to the rest of the screen.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "os/message_id.h"

namespace tolvek {

// The text of a message; record_label is the module's record label.
std::string message_text(MessageId message);
// Whether the work area is cleared and the version box drawn first.
bool message_clears_work_area(MessageId message);
// Whether the path line on row 22 is painted with it.
bool message_shows_path(MessageId message);

std::string_view hint_text(int hint);

}  // namespace tolvek
