// What the user is told when TERM names no terminal this machine describes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <unistd.h>

#include "screen/terminal/terminfo_entry.h"

namespace tolvek {
namespace {

// Runs the TerminfoEntry constructor under a chosen TERM and compares the text of the exception it
// throws, restoring the variable after each test because the environment is shared by the whole
// process.
class TermVariable : public ::testing::Test {
 protected:
  void SetUp() override {
    // Copied into a string, since a later setenv may invalidate the pointer getenv returned.
    if (const char* value = std::getenv("TERM")) saved_ = value;
  }
  void TearDown() override {
    if (saved_) {
      setenv("TERM", saved_->c_str(), 1);
    } else {
      unsetenv("TERM");
    }
  }

  // Null removes the variable, while "" leaves it set but empty; an exception of another type
  // escapes and fails the test.
  static std::string message_for(const char* term) {
    if (term) {
      setenv("TERM", term, 1);
    } else {
      unsetenv("TERM");
    }
    try {
      const TerminfoEntry entry(nullptr, STDOUT_FILENO);
    } catch (const TerminalUnavailable& error) {
      return error.what();
    }
    return "no error";
  }

  // Holds no value if TERM was unset before the test, which is distinct from an empty string.
  std::optional<std::string> saved_;
};

TEST_F(TermVariable, TheMessageNamesTheValueOrSaysItIsUnset) {
  EXPECT_EQ(message_for("vt-nowhere-9"), "no terminal description for \"vt-nowhere-9\"");
  EXPECT_EQ(message_for(""), "TERM is not set");
  EXPECT_EQ(message_for(nullptr), "TERM is not set");
}

}  // namespace
}  // namespace tolvek
