// Stand-in until the line editor lands: every edit ends at once with Enter.
#include "dialog/line_editor.h"

namespace tolvek {

int edit_line(std::string&, int, int, int, int) { return 13; }
int prompt_line(std::string_view, std::string&, int) { return 13; }

}  // namespace tolvek
