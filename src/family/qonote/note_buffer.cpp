/*
 * Keeps the text as a vector of lines and the cursor as row and column, and changes both together.
 * Two rules hold between calls: there is at least one line, and the column lies between 0 and the
 * line's length, the length itself being the place behind the last character. The other methods
 * index without checks and rely on both.
 */
#include "family/qonote/note_buffer.h"

#include <algorithm>
#include <cctype>

#include "screen/pc_keys.h"

namespace tolvek::family {

namespace {

// tolower is undefined for negative values, which a plain char above 127 may have; hence the cast.
char folded(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Where pattern first lies in text from `from` on, letter case ignored, or npos.
size_t find_folded(std::string_view text, std::string_view pattern, size_t from) {
  // With the cursor at the end of a line, find() starts one past its size, where an iterator would
  // be out of range.
  if (from > text.size()) return std::string_view::npos;
  const auto at = std::search(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), pattern.begin(),
                              pattern.end(), [](char a, char b) { return folded(a) == folded(b); });
  return at == text.end() ? std::string_view::npos : static_cast<size_t>(at - text.begin());
}

}  // namespace

void NoteBuffer::type(char c, bool insert) {
  const auto at = static_cast<size_t>(column_);
  // At the end of the line there is nothing to overwrite, so the character is added in either
  // mode.
  if (insert || column_ == length()) {
    line().insert(at, 1, c);
  } else {
    line()[at] = c;
  }
  ++column_;
}

void NoteBuffer::tab(bool insert) {
  // At least one blank is typed: from column 3 the cursor goes to 8, and from 8 to 16. When
  // overwriting, the blanks replace the characters passed.
  do {
    type(' ', insert);
  } while (column_ % 8 != 0);
}

void NoteBuffer::split_line() {
  std::string rest = line().substr(static_cast<size_t>(column_));
  line().resize(static_cast<size_t>(column_));
  lines_.insert(lines_.begin() + row_ + 1, std::move(rest));
  ++row_;
  column_ = 0;
}

void NoteBuffer::backspace() {
  if (column_ > 0) {
    line().erase(static_cast<size_t>(--column_), 1);
  } else if (row_ > 0) {
    --row_;
    column_ = length();
    // From the end of the line before, this joins the two lines and leaves the cursor at the seam.
    delete_char();
  }
}

void NoteBuffer::delete_char() {
  if (column_ < length()) {
    line().erase(static_cast<size_t>(column_), 1);
  } else if (row_ + 1 < static_cast<int>(lines_.size())) {
    line() += lines_[static_cast<size_t>(row_ + 1)];
    lines_.erase(lines_.begin() + row_ + 1);
  }
}

void NoteBuffer::insert_line() {
  // The row stays the same and now names the new blank line.
  lines_.insert(lines_.begin() + row_, std::string());
  column_ = 0;
}

void NoteBuffer::delete_line() {
  // The last remaining line is emptied instead of removed, so that the buffer keeps one line.
  if (lines_.size() == 1) {
    line().clear();
  } else {
    lines_.erase(lines_.begin() + row_);
    row_ = std::min(row_, static_cast<int>(lines_.size()) - 1);
  }
  column_ = std::min(column_, length());
}

void NoteBuffer::move(uint8_t scan, int page) {
  const int last = static_cast<int>(lines_.size()) - 1;
  switch (scan) {
    case SCAN_UP: row_ = std::max(row_ - 1, 0); break;
    case SCAN_DOWN: row_ = std::min(row_ + 1, last); break;
    case SCAN_PGUP: row_ = std::max(row_ - page, 0); break;
    case SCAN_PGDN: row_ = std::min(row_ + page, last); break;
    case SCAN_CTRL_HOME: row_ = 0; column_ = 0; break;
    case SCAN_CTRL_END: row_ = last; column_ = length(); break;
    case SCAN_HOME: column_ = 0; break;
    case SCAN_END: column_ = length(); break;
    case SCAN_LEFT:
      if (column_ > 0) {
        --column_;
      } else if (row_ > 0) {
        --row_;
        column_ = length();
      }
      break;
    case SCAN_RIGHT:
      if (column_ < length()) {
        ++column_;
      } else if (row_ < last) {
        ++row_;
        column_ = 0;
      }
      break;
    default: break;
  }
  // Moving up or down can land on a shorter line; the column is cut to its length and the old one
  // is not remembered.
  column_ = std::min(column_, length());
}

bool NoteBuffer::find(std::string_view pattern) {
  if (pattern.empty()) return false;
  const int count = static_cast<int>(lines_.size());
  // Once round the whole text, the current line last from its start.
  for (int step = 0; step <= count; ++step) {
    const int r = (row_ + step) % count;
    // Starting one behind the cursor lets a repeated search move on. The last step comes back to
    // this line from column 0, so a sole match under the cursor is found again.
    const size_t from = step == 0 ? static_cast<size_t>(column_) + 1 : 0;
    const size_t at = find_folded(lines_[static_cast<size_t>(r)], pattern, from);
    if (at != std::string_view::npos) {
      row_ = r;
      column_ = static_cast<int>(at);
      return true;
    }
  }
  return false;
}

}  // namespace tolvek::family
