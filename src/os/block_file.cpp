#include "os/block_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "os/atomic_file.h"

namespace tolvek {

// Straight through the system: a stream would take a buffer from the heap
// for a block read whole, at every start and after every command.
size_t read_block_file(const std::string& path, uint8_t* block, size_t size) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return BLOCK_NOT_OPENED;
  size_t read = 0;
  while (read < size) {
    const ssize_t n = ::read(fd, block + read, size - read);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    read += static_cast<size_t>(n);
  }
  ::close(fd);
  return read;
}

bool write_block_file(const std::string& path, const uint8_t* block, size_t size) {
  return replace_file(path, block, size);
}

}  // namespace tolvek
