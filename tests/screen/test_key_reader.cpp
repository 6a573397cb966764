// The key reader on a pipe: bytes that come in separate reads, further apart
// than the Esc delay.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <unistd.h>

#include "screen/terminal/key_reader.h"

namespace tolvek {
namespace {

using namespace std::chrono_literals;

struct Pipe {
  Pipe() { EXPECT_EQ(pipe(fds), 0); }
  ~Pipe() {
    close(fds[0]);
    close(fds[1]);
  }
  int fds[2] = {-1, -1};
};

class KeyReaderTest : public ::testing::Test {
 protected:
  // Bytes of one read, then a pause well past the Esc delay.
  void send(std::string_view bytes) {
    ASSERT_EQ(write(pipe_.fds[1], bytes.data(), bytes.size()), ssize_t(bytes.size()));
    std::this_thread::sleep_for(100ms);
  }

  Pipe pipe_;
  // Without terminfo strings: only the sequences every terminal shares.
  KeyReader reader_{pipe_.fds[0], KeyDecoder([](const std::string&) { return std::string(); }, 127, true)};
};

TEST_F(KeyReaderTest, HoldsACharacterSplitAcrossReadsUntilItIsWhole) {
  send("\xc3");
  ASSERT_TRUE(reader_.read_available());
  EXPECT_FALSE(reader_.has_key());
  send("\xa9");
  ASSERT_TRUE(reader_.read_available());
  ASSERT_TRUE(reader_.has_key());
  EXPECT_EQ(reader_.take(), (Key{0x82, 0}));
}

TEST_F(KeyReaderTest, DropsASequenceCutOffByTheDelay) {
  for (const std::string_view cut : {"\x1b[1;", "\x1bO2", "\x1b[[", "\x1b["}) {
    SCOPED_TRACE(testing::PrintToString(cut));
    send(cut);
    ASSERT_TRUE(reader_.read_available());
    EXPECT_FALSE(reader_.has_key());
    send("x");
    ASSERT_TRUE(reader_.read_available());
    ASSERT_TRUE(reader_.has_key());
    EXPECT_EQ(reader_.take(), (Key{'x', 45}));
    EXPECT_FALSE(reader_.has_key());
  }
}

}  // namespace
}  // namespace tolvek
