#include "records/record_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

namespace tolvek {

namespace {

std::string_view stored_form(std::string_view text) {
  text = text.substr(0, RecordText::LINE_LENGTH_MAX);
  if (const void* nul = std::memchr(text.data(), 0, text.size())) {
    text = text.substr(0, static_cast<size_t>(static_cast<const char*>(nul) - text.data()));
  }
  return text;
}

// Where the line feed that ends line `line` of `text` is (counted from 0),
// or text's size when it has fewer lines: eight bytes at a time, since
// most lines are short and a search for each would cost more than it reads.
size_t line_feed_ending(std::string_view text, int line) {
  constexpr uint64_t LOW_BITS = 0x7F7F7F7F7F7F7F7Full;
  constexpr uint64_t FEEDS = 0x0A0A0A0A0A0A0A0Aull;
  auto left = static_cast<unsigned>(line);
  size_t at = 0;
  if constexpr (std::endian::native == std::endian::little) {
    for (; at + 8 <= text.size(); at += 8) {
      uint64_t word;
      std::memcpy(&word, text.data() + at, 8);
      const uint64_t x = word ^ FEEDS;
      // The high bit of each byte that is a line feed, and of no other.
      for (uint64_t feeds = ~(((x & LOW_BITS) + LOW_BITS) | x | LOW_BITS); feeds != 0; feeds &= feeds - 1) {
        if (left-- == 0) return at + static_cast<size_t>(std::countr_zero(feeds)) / 8;
      }
    }
  }
  for (; at < text.size(); ++at) {
    if (text[at] == '\n' && left-- == 0) return at;
  }
  return text.size();
}

}  // namespace

RecordText::RecordText(const std::string_view* lines, int count) {
  count = std::clamp(count, 0, MAX_LINES);
  std::array<std::string_view, MAX_LINES> kept;
  size_t length = 0;
  for (int k = 0; k < count; ++k) {
    kept[k] = stored_form(lines[k]);
    length += kept[k].size();
  }
  auto* block = static_cast<char*>(::operator new(1 + static_cast<size_t>(count) + length));
  block[0] = static_cast<char>(count);
  char* out = block + 1 + count;
  for (int k = 0; k < count; ++k) {
    block[1 + k] = static_cast<char>(kept[k].size());
    std::memcpy(out, kept[k].data(), kept[k].size());
    out += kept[k].size();
  }
  data_ = block;
  size_ = static_cast<uint32_t>(length);
  count_ = static_cast<uint8_t>(count);
  owned_ = true;
}

RecordText::RecordText(const uint8_t* lengths, int count, const char* texts) {
  size_t length = 0;
  for (int k = 0; k < count; ++k) length += lengths[k];
  auto* block = static_cast<char*>(::operator new(1 + static_cast<size_t>(count) + length));
  block[0] = static_cast<char>(count);
  std::memcpy(block + 1, lengths, static_cast<size_t>(count));
  std::memcpy(block + 1 + count, texts, length);
  data_ = block;
  size_ = static_cast<uint32_t>(length);
  count_ = static_cast<uint8_t>(count);
  owned_ = true;
}

size_t RecordText::line_length(int k, size_t start) const {
  if (owned_) return lengths()[k];
  return line_feed_ending({data_ + start, size_ - start}, 0) + 1;
}

size_t RecordText::line_start(int k) const {
  // A loaded record's lines each end with their only line feed.
  if (!owned_) return k == 0 ? 0 : std::min<size_t>(line_feed_ending({data_, size_}, k - 1) + 1, size_);
  size_t start = 0;
  for (int i = 0; i < k; ++i) start += line_length(i, start);
  return start;
}

std::string_view RecordText::line(int k) const {
  if (k < 0 || k >= count_) return {};
  const size_t start = line_start(k);
  return {texts() + start, line_length(k, start)};
}

void RecordText::lines(std::span<std::string_view> out) const {
  size_t start = 0;
  for (size_t k = 0; k < out.size(); ++k) {
    if (static_cast<int>(k) >= count_) {
      out[k] = {};
      continue;
    }
    const size_t length = line_length(static_cast<int>(k), start);
    out[k] = {texts() + start, length};
    start += length;
  }
}

std::string_view RecordText::text(int count) const {
  if (count >= count_) return {size_ == 0 ? "" : texts(), size_};
  const size_t length = line_start(std::max(count, 0));
  return {length == 0 ? "" : texts(), length};
}

RecordText RecordText::with_line(int k, std::string_view replacement) const {
  std::array<std::string_view, MAX_LINES> texts;
  const int count = std::max(line_count(), k + 1);
  lines(std::span(texts).first(count));
  for (int i = line_count(); i < count; ++i) texts[i] = "\n";
  texts[k] = replacement;
  return RecordText(texts.data(), count);
}

bool RecordText::blank(int count) const {
  const std::string_view all = text(count);
  return all.find_first_not_of('\n') == std::string_view::npos;
}

int RecordText::find(std::string_view pattern, int count) const {
  count = std::clamp(count, 0, line_count());
  if (count == 0) return -1;
  if (pattern.empty()) return 0;
  // One search over the lines together; a hit that runs into the next line
  // does not count, and the search goes on from just after it.
  const std::string_view all = text(count);
  size_t from = 0;
  while (from + pattern.size() <= all.size()) {
    const void* hit = ::memmem(all.data() + from, all.size() - from, pattern.data(), pattern.size());
    if (hit == nullptr) return -1;
    const auto at = static_cast<size_t>(static_cast<const char*>(hit) - all.data());
    size_t line_end = 0;
    int k = 0;
    while ((line_end += line_length(k, line_end)) <= at) ++k;
    if (at + pattern.size() <= line_end) return k;
    from = at + 1;
  }
  return -1;
}

}  // namespace tolvek
