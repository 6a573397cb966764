// Reading and writing the fixed-size settings blocks (TOLVEK.QOB, QOVIEW.QOB).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tolvek {

enum class BlockMode {
  read_or_create = 17,  // read; a missing file is made from the defaults
  read = 18,            // read; raises 2 when the file cannot be opened
  write = 19,           // write; raises 2 when the file cannot be written
  write_at_exit = 20,   // as write
};

void transfer_block(BlockMode mode, const std::string& path, uint8_t* block, size_t size);

// The plain file operations behind it. read_block_file fills the beginning of
// the block with what the file holds and returns the bytes read, or -1 (as
// size_t) when the file cannot be opened; write_block_file replaces the file
// atomically and says whether it succeeded.
inline constexpr size_t BLOCK_NOT_OPENED = static_cast<size_t>(-1);
size_t read_block_file(const std::string& path, uint8_t* block, size_t size);
bool write_block_file(const std::string& path, const uint8_t* block, size_t size);

}  // namespace tolvek
