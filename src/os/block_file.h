// Fixed-size settings blocks on disk (TOLVEK.QOB, QOVIEW.QOB), byte for byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tolvek {

// read_block_file fills the beginning of the block with what the file holds
// and returns the bytes read, or BLOCK_NOT_OPENED when the file cannot be
// opened; write_block_file replaces the file atomically and says whether it
// succeeded.
inline constexpr size_t BLOCK_NOT_OPENED = static_cast<size_t>(-1);
size_t read_block_file(const std::string& path, uint8_t* block, size_t size);
bool write_block_file(const std::string& path, const uint8_t* block, size_t size);

}  // namespace tolvek
