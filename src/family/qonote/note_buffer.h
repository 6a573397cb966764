// QONOTE's text in memory and the cursor in it: what each editing key does,
// apart from the screen.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tolvek::family {

class NoteBuffer {
 public:
  // lines must hold at least one line.
  explicit NoteBuffer(std::vector<std::string> lines) : lines_(std::move(lines)) {}

  const std::vector<std::string>& lines() const { return lines_; }
  int row() const { return row_; }
  int column() const { return column_; }

  // A character at the cursor, pushing the rest right or over the one there.
  void type(char c, bool insert);
  // Blanks up to the next multiple of eight.
  void tab(bool insert);
  // Enter: the line split at the cursor, the cursor at the start of the second part.
  void split_line();
  // Backspace joins the line to the one before at its start; Del joins the
  // next one at its end.
  void backspace();
  void delete_char();
  // A blank line before the current one; the current line taken out.
  void insert_line();
  void delete_line();
  // Up, Down, Left, Right, Home, End, PgUp and PgDn (by `page` lines),
  // Ctrl-Home and Ctrl-End (first and last line).
  void move(uint8_t scan, int page);
  // Puts the cursor on the next place after it that holds pattern, letter
  // case ignored, going on from the top after the end. False when there is none.
  bool find(std::string_view pattern);

 private:
  std::string& line() { return lines_[static_cast<size_t>(row_)]; }
  int length() const { return static_cast<int>(lines_[static_cast<size_t>(row_)].size()); }

  std::vector<std::string> lines_;
  int row_ = 0;
  int column_ = 0;  // never past the end of the line
};

}  // namespace tolvek::family
