#include "os/block_file.h"

#include <cstdio>

#include "os/atomic_file.h"

namespace tolvek {

size_t read_block_file(const std::string& path, uint8_t* block, size_t size) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return BLOCK_NOT_OPENED;
  const size_t read = std::fread(block, 1, size, file);
  std::fclose(file);
  return read;
}

bool write_block_file(const std::string& path, const uint8_t* block, size_t size) {
  return replace_file(path, block, size);
}

}  // namespace tolvek
