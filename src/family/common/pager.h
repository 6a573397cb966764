// The family's pages in a box, one at a time, as QOKEYS and RIDUZO.EXE show
// them: row 23 says which page and the keys. Enter, Space, PgDn, Down and
// Right turn to the next page, PgUp, Up and Left back, Home and End to the
// first and the last; F1 shows the program's help and Esc leaves.
#pragma once

#include <functional>
#include <string>

namespace tolvek::family {

struct Pager {
  int pages = 0;
  // Row 0's message while the page is shown.
  std::function<std::string(int page)> status;
  // The page's own text: its title and lines in the box (rows 1 to 22) and
  // anything on row 24.
  std::function<void(int page)> draw;
  // The page a typed character turns to; without it, characters do nothing.
  std::function<int(char character, int shown)> page_for_character;
};

void run_pager(const Pager& pager);

}  // namespace tolvek::family
