/*
 * Reads the key sources once, builds the pages from them and hands them to the pager, which calls
 * back by page number for a title or a drawing. The program's one optional argument decides only
 * the order of the pages.
 */
#include "family/qokeys/key_map_screen.h"

#include <string>
#include <vector>

#include "family/common/pager.h"
#include "family/qokeys/key_pages.h"
#include "screen/drawing.h"
#include "screen/screen_settings.h"

namespace tolvek::family {

namespace {

// The title is on row 1 and the source on row 22, which leaves rows 2 to 21: a page has room for
// 20 lines. A line's text starts at column 15 and is cut to 62 characters, so it ends by column
// 76.
void draw_page(const KeyPage& page) {
  put_text(" " + page.title + " ", 1, 4, ENTRY_MESSAGE);
  if (!page.source.empty()) put_text(" " + page.source.substr(0, 70) + " ", 22, 4, ENTRY_MESSAGE);
  int row = 2;
  for (const KeyLine& line : page.lines) {
    put_text(line.key, row, 4, ENTRY_FRAME);
    put_text(line.use.substr(0, 62), row, 15, ENTRY_LABEL);
    ++row;
  }
}

void run_key_maps(const Arguments& arguments) {
  const bool module_first = !arguments.empty() && arguments[0] == MODULE_ARGUMENT;
  const std::vector<KeyPage> pages = key_pages(read_key_sources(), module_first);
  // The callbacks refer to pages without copying it, so pages must live until the pager returns.
  run_pager({
      .pages = static_cast<int>(pages.size()),
      .status = [&](int page) { return pages[static_cast<size_t>(page)].title; },
      .draw = [&](int page) { draw_page(pages[static_cast<size_t>(page)]); },
      .page_for_character = {},
  });
}

// An empty result accepts the arguments. A single argument other than MODULE_ARGUMENT passes too
// and leaves the family's keys first.
std::string one_argument_at_most(const Arguments& arguments) {
  return arguments.size() <= 1 ? std::string() : "takes one argument at most, was given " + std::to_string(arguments.size());
}

}  // namespace

const FamilyProgram QOKEYS = {
    .name = "QOKEYS",
    .title = "QOKEYS",
    .usage = "[DI]",
    .help = {"Shows the function-key maps of the family, a page at a time: the",
             "family's function keys, the Ctrl-key texts of QOMACT.HLP, Tolvek's",
             "Shift-F and Ctrl-F keys and its Alt-F commands from TOLVEK.QOB.",
             "Started with DI (as Tolvek starts it), Tolvek's keys come first.",
             "",
             "PgDn, Down, Enter  next page      PgUp, Up  page back",
             "Home, End  first and last page    Esc  leave"},
    .check_arguments = one_argument_at_most,
    .run = run_key_maps,
};

}  // namespace tolvek::family
