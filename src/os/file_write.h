// The one place where file data is written, so that a test can make every
// writer meet a full disk.
#pragma once

#include <sys/types.h>

#include <cstddef>

namespace tolvek {

// write(2) unless a test puts a failing stand-in in the OS workspace.
using WriteCall = ssize_t (*)(int fd, const void* data, size_t size);

// Writes all of data, going on after interruptions; false (errno says why)
// on failure. Async-signal-safe.
bool write_whole(int fd, const char* data, size_t size);

// Appends data to path, creating it; false (errno says why) unless all of it
// reached the file. A link at path is followed only as may_follow_link
// allows.
bool append_to_file(const char* path, const char* data, size_t size);

}  // namespace tolvek
