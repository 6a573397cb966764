// One record's lines in a single heap block sized to its text: the line
// count, the length of each line, then the texts one after another.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tolvek {

class RecordText {
 public:
  static constexpr int MAX_LINES = 25;
  // A line is a zero-terminated text in 82 bytes.
  static constexpr size_t LINE_LENGTH_MAX = 81;

  RecordText() = default;
  // Holds lines[0] to lines[count - 1], each up to its first NUL and at most
  // LINE_LENGTH_MAX characters. Throws std::bad_alloc.
  RecordText(const std::string_view* lines, int count);
  // From lines already in that form: `count` lengths, then the texts one
  // after another. Throws std::bad_alloc.
  RecordText(const uint8_t* lengths, int count, const char* texts);
  RecordText(RecordText&& other) noexcept : block_(other.block_) { other.block_ = nullptr; }
  RecordText& operator=(RecordText&& other) noexcept;
  RecordText(const RecordText&) = delete;
  RecordText& operator=(const RecordText&) = delete;
  ~RecordText();

  int line_count() const { return block_ ? block_[0] : 0; }
  // Line k as stored; empty beyond line_count().
  std::string_view line(int k) const;
  // Lines 0 to count - 1 one after another.
  std::string_view text(int count) const;
  // Whether lines 0 to count - 1 are all blank (a lone line feed, or not
  // held at all).
  bool blank(int count) const;
  // A copy with line k (below MAX_LINES) replaced; lines it adds before k
  // are blank. Throws std::bad_alloc.
  RecordText with_line(int k, std::string_view replacement) const;
  // Asks for the block to be brought into the cache ahead of its use.
  void prefetch() const { __builtin_prefetch(block_); }
  // The first of lines 0 to count - 1 that holds pattern, or -1.
  int find(std::string_view pattern, int count) const;

 private:
  const char* texts() const { return reinterpret_cast<const char*>(block_ + 1 + block_[0]); }

  uint8_t* block_ = nullptr;
};

}  // namespace tolvek
