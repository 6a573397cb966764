// A failure that nothing expects ends the run cleanly: the terminal given
// back, a first line on standard error that names the failure, a status
// that is not 0, and the files on disk as they were.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "screen/memory_console.h"
#include "shell/startup.h"
#include "support/collection.h"
#include "support/working_directory.h"

namespace tolvek {
namespace {

// Types a character into the record, then fails as a broken part would.
class FailingConsole : public MemoryConsole {
 public:
  Key read_key() override {
    if (++reads_ == 1) return {'X', 45};
    throw std::logic_error("a part of the record screen broke");
  }

 private:
  int reads_ = 0;
};

TEST(LastResort, AnUnexpectedFailureRestoresTheTerminalAndKeepsTheFile) {
  testing::WorkingDirectory directory;
  const std::string file = testing::numbered_collection(2);
  directory.write_file("COINS.TXT", file);
  FailingConsole console;
  ::testing::internal::CaptureStderr();
  const int status = run_tolvek(console, {"COINS.TXT"});
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(status, 0);
  EXPECT_EQ(console.releases(), 1);
  EXPECT_TRUE(console.released());
  const std::string first_line = said.substr(0, said.find('\n'));
  EXPECT_NE(first_line.find("a part of the record screen broke"), std::string::npos) << said;
  EXPECT_EQ(directory.read_file("COINS.TXT"), file);
}

}  // namespace
}  // namespace tolvek
