// A one-line question on the bottom two rows: its caption on row 23, the
// answer edited on row 24.
#pragma once

#include <string>
#include <string_view>

namespace tolvek {

// Where a prompt is asked from: over a screen that stays, or from a menu,
// over the version box.
enum class PromptFrom { screen, menu };
// Caption on row 23, the reply edited on row 24; returns the key that ended
// it (KEY_ESC for Esc, which the caller turns into where it goes back to).
int prompt_line(std::string_view caption, std::string& reply, PromptFrom from);

}  // namespace tolvek
