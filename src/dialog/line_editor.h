// The one routine through which every typed line goes, and the prompts on
// the bottom two rows built on it.
#pragma once

#include <string>
#include <string_view>

namespace tolvek {

// Edits text in place at (row, column), at most width characters; returns
// the key value that ended the edit (character code, else scan code).
int edit_line(std::string& text, int width, int row, int column, int start);
// Caption on row 23, the reply edited on row 24. Esc raises code when it is
// above 500, else 1.
int prompt_line(std::string_view caption, std::string& reply, int code);

}  // namespace tolvek
