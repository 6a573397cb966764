// Reading and writing the module's settings blocks, with what each mode does
// when the file cannot be opened.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tolvek {

enum class BlockMode {
  read_or_create = 17,  // read at start-up; a missing file is made from the defaults
  read = 18,            // read; "Read error" when the file cannot be opened
  write = 19,           // write; "Write error" when the file cannot be written
  write_at_exit = 20,   // write; a failure is kept for the end of the program
};

void transfer_block(BlockMode mode, const std::string& path, uint8_t* block, size_t size);

}  // namespace tolvek
