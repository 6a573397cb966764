// A path's two parts around its last slash, as the system resolves them:
// the folder it names a file in and the file's name.
#pragma once

#include <string>
#include <string_view>

namespace tolvek {

// The path without its last component: "." for a bare name, "/" for a name
// in the root.
std::string folder_part(std::string_view path);
// The last component: all of a bare name, empty after a final slash.
std::string name_part(std::string_view path);

}  // namespace tolvek
