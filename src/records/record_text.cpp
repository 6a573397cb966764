#include "records/record_text.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>

namespace tolvek {

namespace {

std::string_view stored_form(std::string_view text) {
  text = text.substr(0, RecordText::LINE_LENGTH_MAX);
  if (const void* nul = std::memchr(text.data(), 0, text.size())) {
    text = text.substr(0, static_cast<size_t>(static_cast<const char*>(nul) - text.data()));
  }
  return text;
}

}  // namespace

RecordText::RecordText(const std::string_view* lines, int count) {
  count = std::clamp(count, 0, MAX_LINES);
  std::array<std::string_view, MAX_LINES> kept;
  size_t total = 1 + static_cast<size_t>(count);
  for (int k = 0; k < count; ++k) {
    kept[k] = stored_form(lines[k]);
    total += kept[k].size();
  }
  block_ = static_cast<uint8_t*>(::operator new(total));
  block_[0] = static_cast<uint8_t>(count);
  char* out = reinterpret_cast<char*>(block_ + 1 + count);
  for (int k = 0; k < count; ++k) {
    block_[1 + k] = static_cast<uint8_t>(kept[k].size());
    std::memcpy(out, kept[k].data(), kept[k].size());
    out += kept[k].size();
  }
}

RecordText::RecordText(const uint8_t* lengths, int count, const char* texts) {
  size_t length = 0;
  for (int k = 0; k < count; ++k) length += lengths[k];
  block_ = static_cast<uint8_t*>(::operator new(1 + static_cast<size_t>(count) + length));
  block_[0] = static_cast<uint8_t>(count);
  std::memcpy(block_ + 1, lengths, static_cast<size_t>(count));
  std::memcpy(block_ + 1 + count, texts, length);
}

RecordText& RecordText::operator=(RecordText&& other) noexcept {
  std::swap(block_, other.block_);
  return *this;
}

RecordText::~RecordText() { ::operator delete(block_); }

std::string_view RecordText::line(int k) const {
  if (k < 0 || k >= line_count()) return {};
  const char* start = texts();
  for (int i = 0; i < k; ++i) start += block_[1 + i];
  return {start, block_[1 + k]};
}

std::string_view RecordText::text(int count) const {
  count = std::clamp(count, 0, line_count());
  size_t length = 0;
  for (int i = 0; i < count; ++i) length += block_[1 + i];
  return {length == 0 ? "" : texts(), length};
}

RecordText RecordText::with_line(int k, std::string_view replacement) const {
  std::array<std::string_view, MAX_LINES> lines;
  const int count = std::max(line_count(), k + 1);
  for (int i = 0; i < count; ++i) lines[i] = i < line_count() ? line(i) : "\n";
  lines[k] = replacement;
  return RecordText(lines.data(), count);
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
    while ((line_end += block_[1 + k]) <= at) ++k;
    if (at + pattern.size() <= line_end) return k;
    from = at + 1;
  }
  return -1;
}

}  // namespace tolvek
