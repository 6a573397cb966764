// Questions on the bottom two rows that a family program asks before it
// changes a file: a yes-or-no question and a line to type.
#pragma once

#include <string>
#include <string_view>

namespace tolvek::family {

// Shows question on row 22 and No and Yes on rows 23 and 24, No first;
// `yes` is the help line of Yes. True only when Yes is chosen; F1 shows the
// help and counts as No, as Esc does.
bool ask_yes_no(std::string_view question, std::string_view yes);
// Caption on row 23, text edited on row 24. False when Esc (or F1, after
// the help) leaves it.
bool ask_for_text(std::string_view caption, std::string& text);

}  // namespace tolvek::family
