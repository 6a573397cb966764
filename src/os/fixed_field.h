// Access to the fields of a stored block: little-endian integers and
// zero-terminated texts in fixed fields, read and written at their offsets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace tolvek {

inline constexpr size_t TEXT_MAX = 71;  // the text of a 72-byte field

inline int16_t get_int16(const uint8_t* at) {
  return static_cast<int16_t>(static_cast<uint16_t>(at[0] | (at[1] << 8)));
}

inline void put_int16(uint8_t* at, int16_t value) {
  const auto v = static_cast<uint16_t>(value);
  at[0] = static_cast<uint8_t>(v & 0xFF);
  at[1] = static_cast<uint8_t>(v >> 8);
}

inline int32_t get_int32(const uint8_t* at) {
  return static_cast<int32_t>(static_cast<uint32_t>(at[0]) | (static_cast<uint32_t>(at[1]) << 8) |
                              (static_cast<uint32_t>(at[2]) << 16) |
                              (static_cast<uint32_t>(at[3]) << 24));
}

inline void put_int32(uint8_t* at, int32_t value) {
  const auto v = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(v >> (8 * i));
}

// The text of a field of `size` bytes: up to its terminator, and never more
// than size - 1 characters, whatever the stored bytes hold.
inline std::string get_text(const uint8_t* at, size_t size) {
  const size_t limit = size - 1;
  const void* end = std::memchr(at, 0, limit);
  const size_t length = end ? static_cast<size_t>(static_cast<const uint8_t*>(end) - at) : limit;
  return std::string(reinterpret_cast<const char*>(at), length);
}

// Stores at most size - 1 characters and the terminator; the bytes after the
// terminator are left as they were, as a C string copy leaves them.
inline void put_text(uint8_t* at, size_t size, std::string_view text) {
  const size_t length = text.size() < size - 1 ? text.size() : size - 1;
  std::memcpy(at, text.data(), length);
  at[length] = 0;
}

}  // namespace tolvek
