// The manual as a person reads it: every key of the keystroke index heads a
// row of its key table whole, whatever characters roff takes for its own.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "family/riduzo/key_index.h"

namespace tolvek {
namespace {

std::string rendered_manual() {
  // Plain text: no overstriking for bold or underlined words.
  std::FILE* pipe = ::popen("groff -man -Tutf8 -P-cbou " TOLVEK_MANUAL " 2>&1", "r");
  if (pipe == nullptr) return {};
  std::string text;
  char buffer[4096];
  for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, got);
  ::pclose(pipe);
  return text;
}

bool some_line_starts_with(const std::string& text, const std::string& start) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const size_t first = line.find_first_not_of(' ');
    if (first != std::string::npos && line.compare(first, start.size(), start) == 0) return true;
  }
  return false;
}

TEST(Manual, ShowsEveryKeyOfTheIndexWhole) {
  if (std::system("command -v groff >/dev/null 2>&1") != 0) GTEST_SKIP() << "groff is not installed";
  const std::string manual = rendered_manual();
  for (const family::KeyScreen& screen : family::key_index()) {
    for (const family::IndexedKey& key : screen.keys) {
      EXPECT_TRUE(some_line_starts_with(manual, family::key_label(key)))
          << screen.name << ": no row starts with \"" << family::key_label(key) << "\"";
    }
  }
}

}  // namespace
}  // namespace tolvek
