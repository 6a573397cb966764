#include "os/file_write.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "os/followed_link.h"
#include "os/os_workspace.h"

namespace tolvek {

bool write_whole(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = os_workspace().write_call(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool append_to_file(const char* path, const char* data, size_t size) {
  constexpr int FLAGS = O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC;
  // A link is followed only where the user could have made it; the file
  // found is opened as no link, unless the links end nowhere (then the
  // last one makes its file, as it always did).
  std::string file = path;
  if (!follow_links(file)) {
    errno = EACCES;
    return false;
  }
  int fd = ::open(file.c_str(), FLAGS | O_NOFOLLOW, 0666);
  if (fd < 0 && errno == ELOOP) {
    if (!may_follow_link(file)) {
      errno = EACCES;
      return false;
    }
    fd = ::open(file.c_str(), FLAGS, 0666);
  }
  if (fd < 0) return false;
  const bool written = write_whole(fd, data, size);
  const int saved_errno = errno;
  if (::close(fd) != 0 || !written) {
    if (!written) errno = saved_errno;
    return false;
  }
  return true;
}

}  // namespace tolvek
