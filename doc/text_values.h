// The numbers and key names the help files and the manual page take from the
// code, each written as @NAME@ in their templates.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolvek::texts {

struct TextValue {
  std::string_view name;  // without the @ around it
  std::string value;
};

const std::vector<TextValue>& text_values();

// The text with every @NAME@ of text_values() replaced by its value. Throws
// std::runtime_error naming the first @NAME@ that has no value.
std::string filled_text(std::string text);

// Reads the template, fills it and writes the result: the whole of a
// generator's main(). Returns the exit status.
int fill_file(const char* template_path, const char* output_path);

}  // namespace tolvek::texts
