// A settings block is read byte for byte into the start of its buffer, what
// lies past the file left as it was; a file that does not open says so.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <string>

#include "os/block_file.h"
#include "support/working_directory.h"

namespace tolvek::testing {
namespace {

// Reads files shorter than, equal to and longer than a 2000-byte block into a buffer filled
// beforehand, and checks both the returned count and every byte of the buffer. The other tests
// tell a missing file from a folder and write a whole block over an older, shorter file.
constexpr size_t SIZE = 2000;

struct BlockRead {
  const char* name;
  size_t file_size;
  // The smaller of file_size and SIZE: a file of 70000 bytes gives 2000.
  size_t expected;
};

class BlockFileRead : public ::testing::TestWithParam<BlockRead> {};

TEST_P(BlockFileRead, FillsTheStartOfTheBlock) {
  WorkingDirectory directory;
  std::string bytes(GetParam().file_size, '\0');
  // Neighbouring bytes differ (1, 8, 15 and so on), so data read to the wrong offset shows.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + 1);
  directory.write_file("QOVIEW.QOB", bytes);
  std::array<uint8_t, SIZE> block;
  block.fill(0xEE);

  ASSERT_EQ(read_block_file(directory.path("QOVIEW.QOB"), block.data(), block.size()), GetParam().expected);
  for (size_t i = 0; i < SIZE; ++i) {
    // In the short case only byte 1999 must still hold 0xEE. Without the cast, bytes from 0x80 up
    // would compare as negative where char is signed.
    ASSERT_EQ(block[i], i < GetParam().expected ? static_cast<uint8_t>(bytes[i]) : 0xEE) << "byte " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, BlockFileRead,
                         ::testing::Values(BlockRead{"empty", 0, 0}, BlockRead{"short", 1999, 1999},
                                           BlockRead{"whole", SIZE, SIZE}, BlockRead{"longer", 70000, SIZE}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(BlockFile, AMissingFileIsNotOpened) {
  WorkingDirectory directory;
  std::array<uint8_t, SIZE> block{};
  EXPECT_EQ(read_block_file(directory.path("QOVIEW.QOB"), block.data(), block.size()), BLOCK_NOT_OPENED);
}

TEST(BlockFile, AFolderOpensButReadsNothing) {
  WorkingDirectory directory;
  ASSERT_EQ(::mkdir(directory.path("QOVIEW.QOB").c_str(), 0700), 0);
  std::array<uint8_t, SIZE> block{};
  // A folder gives 0, just as an empty file does, and not BLOCK_NOT_OPENED.
  EXPECT_EQ(read_block_file(directory.path("QOVIEW.QOB"), block.data(), block.size()), 0u);
}

TEST(BlockFile, WritesTheBlockWhole) {
  WorkingDirectory directory;
  directory.write_file("TOLVEK.QOB", "old");
  std::array<uint8_t, SIZE> block{};
  block[0] = 'Q';
  // Marking the first and last bytes, with zeros between, catches a write that stops at a NUL or
  // falls short.
  block[SIZE - 1] = 'B';
  ASSERT_TRUE(write_block_file(directory.path("TOLVEK.QOB"), block.data(), block.size()));
  EXPECT_EQ(directory.read_file("TOLVEK.QOB"), std::string(reinterpret_cast<const char*>(block.data()), SIZE));
}

}  // namespace
}  // namespace tolvek::testing
