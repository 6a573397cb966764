// One record's lines. A record the user typed or edited owns a heap block
// sized to its text: the line count, the length of each line, then the
// texts one after another. A loaded record only points at its text in the
// list's arena, where each of its lines ends with its only line feed; an
// edit gives it a block of its own (copy on write).
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <span>
#include <string_view>
#include <utility>

namespace tolvek {

// A stored line without the line feed it ends with.
inline std::string_view without_line_end(std::string_view line) {
  if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
  return line;
}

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
  // The `count` lines of `text`, each ending with its only line feed, left
  // where they are: the text outlives the record.
  // Inline, as are the moves: a load makes and moves a million of them.
  static RecordText in_place(const char* text, uint32_t size, int count) {
    RecordText record;
    record.data_ = text;
    record.size_ = size;
    record.count_ = static_cast<uint8_t>(count);
    return record;
  }
  RecordText(RecordText&& other) noexcept
      : data_(std::exchange(other.data_, nullptr)),
        size_(std::exchange(other.size_, 0)),
        count_(std::exchange(other.count_, 0)),
        owned_(std::exchange(other.owned_, false)) {}
  RecordText& operator=(RecordText&& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(count_, other.count_);
    std::swap(owned_, other.owned_);
    return *this;
  }
  RecordText(const RecordText&) = delete;
  RecordText& operator=(const RecordText&) = delete;
  ~RecordText() {
    if (owned_) ::operator delete(const_cast<char*>(data_));
  }

  int line_count() const { return count_; }
  // Whether the record points at text it does not own.
  bool in_place() const { return !owned_; }
  // Line k as stored; empty beyond line_count().
  std::string_view line(int k) const;
  // Lines 0 to out.size() - 1 as line() gives them, in one walk over the
  // text rather than one from the start for each line.
  void lines(std::span<std::string_view> out) const;
  // Lines 0 to count - 1 one after another.
  std::string_view text(int count) const;
  // Whether lines 0 to count - 1 are all blank (a lone line feed, or not
  // held at all).
  bool blank(int count) const;
  // A copy with line k (below MAX_LINES) replaced; lines it adds before k
  // are blank. Throws std::bad_alloc.
  RecordText with_line(int k, std::string_view replacement) const;
  // The first of lines 0 to count - 1 that holds pattern, or -1.
  int find(std::string_view pattern, int count) const;

 private:
  // Where line k starts in texts() and its length.
  size_t line_start(int k) const;
  size_t line_length(int k, size_t start) const;
  const char* texts() const { return owned_ ? data_ + 1 + count_ : data_; }
  const uint8_t* lengths() const { return reinterpret_cast<const uint8_t*>(data_ + 1); }

  const char* data_ = nullptr;  // the block when owned, else the text
  uint32_t size_ = 0;           // of the texts
  uint8_t count_ = 0;
  bool owned_ = false;
};

}  // namespace tolvek
