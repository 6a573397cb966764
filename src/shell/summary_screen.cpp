/*
 * Totals the record collection into a summary and shows it as pages of text in the record screen's
 * frame until Esc is pressed. Summing and showing are separate steps: the caller gets a finished
 * summary from the first and hands it to the second, which lays it out as lines once and then only
 * moves a page index over them. The frame is painted on entry and again after the help box; the
 * page text and its counter are repainted before each key is read.
 */
#include "shell/summary_screen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "dialog/key_maps.h"
#include "dialog/message_table.h"
#include "dialog/status_line.h"
#include "os/module_profile.h"
#include "records/module_layout.h"
#include "records/record_list.h"
#include "records/summary_text.h"
#include "screen/drawing.h"
#include "screen/screen_settings.h"
#include "screen/video.h"

namespace tolvek {

namespace {

constexpr std::string_view TITLE_MESSAGE = "SUMMARY";

struct HelpText {
  int row, column;
  const char* text;
};

constexpr HelpText HELP_TEXTS[] = {
    {23, 2, "<Esc>=Back"},    {23, 18, "<PgDn>=Next"}, {23, 34, "<PgUp>=Prior"}, {23, 69, "<F1>=Help"},
    {24, 2, "<Home>=First"}, {24, 18, "<End>=Last"},
};

constexpr const char* KEY_HELP[] = {
    "PgDn      the next page",
    "PgUp      the page before",
    "Home      the first page",
    "End       the last page",
    "Esc       back to the record",
    "",
    "Amounts are totalled per currency; \"Blank\" and",
    "\"Not an amount\" count the lines left out.",
};

// Where the lines go: inside the record screen's frame, one column in
// from each side.
struct Area {
  int top, left, rows, width;
};

// At least one row and one column come back even from a tiny window; the page count divides by the
// rows.
Area text_area() {
  const EditorWindow& w = module_layout().editor_window;
  return {w.top + 1, w.left + 2, std::max(w.height - 2, 1), std::max(w.width - 3, 1)};
}

void paint_frame() {
  const EditorWindow& w = module_layout().editor_window;
  reset_screen();
  show_status_texts(module_profile().module_title(), hint_text(HINT_F1_HELP), TITLE_MESSAGE);
  show_indicators();
  clear_window(w.top + 1, w.left + 1, w.height - 2, w.width - 1, screen_settings().character(ENTRY_LABEL));
  // The box is one column wider than the window's width, so its inside is exactly the area cleared
  // above.
  if (static_cast<int16_t>(module_profile().display_mode()) > 0) draw_box(w.top, w.left, w.width + 1, w.height);
  fill_span(23, 0, 78, ENTRY_MENU);
  fill_span(24, 0, 79, ENTRY_HELP);
  for (const HelpText& h : HELP_TEXTS) put_text_reversed(h.text, h.row, h.column, ENTRY_HELP);
}

void paint_page(const std::vector<std::string>& lines, int page, int pages, const Area& area) {
  const EditorWindow& w = module_layout().editor_window;
  clear_window(w.top + 1, w.left + 1, w.height - 2, w.width - 1, screen_settings().character(ENTRY_LABEL));
  const size_t first = static_cast<size_t>(page) * static_cast<size_t>(area.rows);
  for (int k = 0; k < area.rows && first + k < lines.size(); ++k) {
    const std::string& line = lines[first + k];
    // Headings stand at the left edge; what they head is indented.
    put_text(line, area.top + k, area.left, line.starts_with(' ') ? ENTRY_DATA : ENTRY_LABEL);
  }
  const std::string where = "Page " + std::to_string(page + 1) + " of " + std::to_string(pages);
  // The counter is right-aligned, so a shorter one would leave the start of a longer one standing.
  fill_span(24, 60, 19, ENTRY_HELP);
  put_text_reversed(where, 24, 78 - static_cast<int>(where.size()), ENTRY_DATA);
}

void show_key_help(const Area& area) {
  // The four extra rows are the two borders and a blank row inside each.
  const int height = static_cast<int>(std::size(KEY_HELP)) + 4;
  const int width = 56;
  const int top = area.top + std::max(0, (area.rows - height) / 2);
  const int left = (SCREEN_COLUMNS - width) / 2;
  clear_window(top + 1, left + 1, height - 2, width - 2, ' ');
  draw_box(top, left, width, height);
  put_text(" Summary Help ", top, left + width / 2 - 7, ENTRY_MESSAGE);
  int row = top + 2;
  for (const char* line : KEY_HELP) put_text(line, row++, left + 3, ENTRY_LABEL);
  put_text(" Press any key ", top + height - 1, left + width / 2 - 7, ENTRY_MESSAGE);
  // The key only closes the box, so Esc here does not leave the summary. The caller must repaint
  // what the box covered.
  read_key();
}

}  // namespace

Summary summarize_collection() {
  // Counting ten million records takes a moment.
  show_please_wait();
  return summarize(record_store().records, last_chosen_record(), record_field_count());
}

void run_summary_screen(const Summary& summary) {
  const Area area = text_area();
  const std::vector<std::string> lines = summary_lines(summary, area.width, BLOCK_BARS);
  // Rounded up: 45 lines in 20 rows make 3 pages. An empty summary still has one page, which keeps
  // the End key from giving -1.
  const int pages = std::max(1, static_cast<int>((lines.size() + area.rows - 1) / static_cast<size_t>(area.rows)));
  int page = 0;
  paint_frame();
  for (;;) {
    paint_page(lines, page, pages, area);
    set_cursor(24, 79);
    const Key key = read_key();
    if (key.ch == KEY_ESC) return;
    if (key.ch != 0) continue;
    switch (key.scan) {
      case SCAN_PGDN: page = std::min(page + 1, pages - 1); break;
      case SCAN_PGUP: page = std::max(page - 1, 0); break;
      case SCAN_HOME: page = 0; break;
      case SCAN_END: page = pages - 1; break;
      case SCAN_F1:
        show_key_help(area);
        paint_frame();
        break;
      default: break;
    }
  }
}

}  // namespace tolvek
