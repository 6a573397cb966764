// The loader's rule for one read, shared by the parse in file order and the
// parse split over the cores: a read as fgets takes 299 characters, and the
// part of it that a record keeps.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "os/dos_text_file.h"

namespace tolvek {

// One read takes at most this many characters; a longer line goes on into
// the next read, and so into the next field.
inline constexpr size_t READ_MAX = 299;

// One read from `p`: the characters it keeps before its line end, how many
// bytes it takes, whether its line end was a CR LF pair, and whether it ran
// out of characters. Every line feed ends a read, so a read starts after
// each one.
struct Read {
  size_t length;
  size_t taken;
  bool pair;
  bool ran_out;
};

inline Read read_at(const char* p, size_t available) {
  // One raw byte more than READ_MAX: a CR LF pair there still ends within it.
  if (const char* lf = find_line_feed(p, std::min(available, READ_MAX + 1))) {
    const auto at = static_cast<size_t>(lf - p);
    if (at > 0 && p[at - 1] == '\r') return {at - 1, at + 1, true, false};
    if (at < READ_MAX) return {at, at + 1, false, false};
  }
  const size_t length = std::min(available, READ_MAX);
  return {length, length, false, length < READ_MAX};
}

// A read and how many of its characters a record keeps: up to a NUL (looked
// for only when the data may hold one) and at most `width`.
struct KeptRead {
  Read read;
  size_t kept;
  bool cut;
};

inline KeptRead keep_read(const char* p, size_t available, size_t width, bool may_hold_nul) {
  const Read read = read_at(p, available);
  size_t kept = std::min(read.length, width);
  bool nul = false;
  if (may_hold_nul) {
    if (const void* found = std::memchr(p, 0, read.length)) {
      kept = std::min(kept, static_cast<size_t>(static_cast<const char*>(found) - p));
      nul = true;
    }
  }
  return {read, kept, nul || kept < read.length};
}

// Stores the kept characters of a read at `out` with a line feed and returns
// the end. Sixteen bytes at a time: both sides have room for the overrun.
inline char* store_read(char* out, const char* p, size_t kept) {
  for (size_t i = 0; i < kept; i += 16) std::memcpy(out + i, p + i, 16);
  out[kept] = '\n';
  return out + kept + 1;
}

}  // namespace tolvek
