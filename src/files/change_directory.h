#pragma once

#include <string>

namespace tolvek {

// Makes the directory named by text current and leaves text naming it with a
// closing "/"; a relative name becomes the absolute one. False when the
// directory cannot be made current; text is then as it was.
[[nodiscard]] bool change_directory(std::string& text);

}  // namespace tolvek
