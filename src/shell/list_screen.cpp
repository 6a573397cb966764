/*
 * Shows the records as a table to filter, order and choose from, and tells the caller how the user
 * left it: back, with a chosen record, or with a key to carry out there. What outlasts a visit is
 * kept in list_state(): order holds the positions of the listed records, shown those of them the
 * filter keeps, and rows() picks between the two. bring_up_to_date has to run before the first
 * drawing, since it fits both to the records. Each pass of the loop then clamps the highlight and
 * the page, draws everything and handles one key.
 */
#include "shell/list_screen.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

#include "dialog/menu.h"
#include "dialog/message_table.h"
#include "dialog/program_policy.h"
#include "dialog/status_line.h"
#include "os/module_profile.h"
#include "programs/alt_keys.h"
#include "records/module_layout.h"
#include "records/record_history.h"
#include "records/record_list.h"
#include "records/record_view.h"
#include "records/summary.h"
#include "screen/drawing.h"
#include "screen/fit_text.h"
#include "screen/number_text.h"
#include "screen/pc_keys.h"
#include "screen/screen_settings.h"
#include "screen/video.h"
#include "shell/summary_screen.h"

namespace tolvek {

namespace {

// The frame of the record screen, its header row and the rows of records.
constexpr int FRAME_TOP = 2, FRAME_LEFT = 3, FRAME_WIDTH = 73, FRAME_HEIGHT = 20;
constexpr int HEADER_ROW = 3;
constexpr int FIRST_ROW = 4;
// Screen rows 4 to 20; the frame's bottom edge is on row 21.
constexpr int ROWS = 17;
constexpr int FIRST_COLUMN = 4;
constexpr int NOTICE_ROW = 22;
// The text takes columns 10 to 57 and the cursor at most column 58, short of the key hint at 61.
constexpr int FILTER_ROW = 24, FILTER_COLUMN = 10, FILTER_ROOM = 48;

// Work on more records than this shows the please-wait notice first.
constexpr size_t PLEASE_WAIT_RECORDS = 2'000'000;

constexpr int NUMBER_COLUMN = -1;  // the record number, not a line
// An index into COLUMNS: it must stay that of the last entry, whose width is used but whose line
// gives way to other_line in line_of.
constexpr int OTHER_COLUMN = 5;    // the column that shows any line

// Widths are in cells. They add up to 66, and with the five blanks between columns fill the 71
// cells inside the frame, so widening one column means narrowing another.
struct ListColumn {
  int line;
  int width;
};

// Record number, Series, Year Issued, Mint, Grade and a line of the user's
// choosing (Market Value at first): 71 cells with a blank between columns.
constexpr ListColumn COLUMNS[] = {{NUMBER_COLUMN, 10}, {0, 18}, {1, 6}, {2, 6}, {3, 14}, {FIRST_OTHER_LINE, 12}};
constexpr int COLUMN_COUNT = static_cast<int>(std::size(COLUMNS));

struct KeyHint {
  int row, column;
  const char* text;
};

constexpr KeyHint KEY_HINTS[] = {
    {23, 1, "<Esc>=Back"},      {23, 12, "<Enter>=Open"}, {23, 25, "<Tab>=Column"},
    {23, 38, "<Ctrl-O>=Order"}, {23, 53, "<Ins>=Line"},   {23, 64, "<Ctrl-R>=Keep"},
    {24, 2, "Filter:"},         {24, 61, "<Shift-F10>=Clear"},
};

constexpr const char* LIST_HELP[] = {
    "Up, Down, PgUp, PgDn, Home, End  move",
    "Enter   the highlighted record on the record screen",
    "Esc     back to the record it came from",
    "Typing  filters: the records holding the text",
    "        (letter case ignored); Backspace shortens it,",
    "        Shift-F10 clears it",
    "Tab, Shift-Tab, Left, Right  choose a column",
    "Ctrl-O  order by that column; again reverses",
    "Ins, Del  the last column shows the next, prior line",
    "Ctrl-R  put the collection in the list's order",
    "F2-F10, Alt-F1-F10  as on the record screen",
};

// A control key arrives as its letter's place in the alphabet: O is the 15th, R the 18th.
constexpr uint8_t CTRL_O = 15, CTRL_R = 18;


int field_count() { return record_field_count(); }

int line_of(int column) { return column == OTHER_COLUMN ? list_state().other_line : COLUMNS[column].line; }

// Cuts as well as pads, since resize also shortens; callers fit the text first.
std::string padded(std::string text, int width) {
  text.resize(static_cast<size_t>(width), ' ');
  return text;
}

using Labels = std::array<std::string_view, ModuleLayout::MAX_FIELDS>;

// The lines' labels without their trailing blanks, taken once for the
// header, which is drawn for every key and compares each label with all.
Labels trimmed_labels() {
  Labels labels;
  for (size_t i = 0; i < labels.size(); ++i) {
    const std::string_view label = module_layout().field_labels[i];
    // For a label of blanks alone find_last_not_of gives npos, and npos + 1 wraps to 0, which
    // leaves an empty label.
    labels[i] = label.substr(0, label.find_last_not_of(' ') + 1);
  }
  return labels;
}

// A label that several lines share (Notes) with the line's number among them.
std::string label_of(int line, const Labels& labels) {
  if (line == NUMBER_COLUMN) return "Record";
  const std::string_view label = labels[static_cast<size_t>(line)];
  // With three lines labelled Notes, the second finds sharing 3 and before 1 and becomes "Notes
  // 2"; a label that stands alone gets no number.
  int before = 0, sharing = 0;
  for (int i = 0; i < field_count(); ++i) {
    if (labels[static_cast<size_t>(i)] != label) continue;
    ++sharing;
    if (i < line) ++before;
  }
  return sharing > 1 ? std::string(label) + " " + std::to_string(before + 1) : std::string(label);
}

// The filter's text decides, not whether shown is empty: a filter that no record holds must give
// no rows instead of all of them.
const std::vector<uint32_t>& rows() { return list_state().filter.empty() ? list_state().order : list_state().shown; }

int32_t listed_count() {
  const RecordList& list = record_store().records;
  return list.size() - (list.tail_is_slot(field_count()) ? 1 : 0);
}

void please_wait_for(size_t records) {
  if (records > PLEASE_WAIT_RECORDS) show_please_wait();
}

// narrower promises that the filter only grew since shown was made. A record holding the longer
// text also holds the shorter one, so searching shown is enough; in other cases the whole order
// has to be searched.
void refilter(bool narrower) {
  ListState& l = list_state();
  if (l.filter.empty()) {
    // The swap with a temporary gives the memory back, which clear() would keep.
    std::vector<uint32_t>().swap(l.shown);
    return;
  }
  const std::vector<uint32_t>& from = narrower ? l.shown : l.order;
  please_wait_for(from.size());
  l.shown = filter_positions(record_store().records, from, field_count(), l.filter);
}

// The order in file order again when the records changed in number or were
// loaded anew; the filter again, since edits may change what it holds.
void bring_up_to_date() {
  ListState& l = list_state();
  const int32_t listed = listed_count();
  if (listed != l.listed || l.reloads != records_reloaded()) {
    l.order.resize(static_cast<size_t>(std::max(listed, int32_t{0})));
    std::iota(l.order.begin(), l.order.end(), uint32_t{0});
    l.listed = listed;
    l.reloads = records_reloaded();
    // No column counts as ordered now, so the header has no arrow and the next Ctrl-O sorts
    // upwards.
    l.ordered_column = -1;
  }
  refilter(false);
}

void order_by_column() {
  ListState& l = list_state();
  const int line = line_of(l.column);
  // Reckoned before the two fields below are overwritten. A first Ctrl-O on a column sorts
  // upwards, a second downwards, a third upwards again; another line in the last column starts
  // upwards anew.
  l.descending = l.ordered_column == l.column && l.ordered_line == line && !l.descending;
  l.ordered_column = l.column;
  l.ordered_line = line;
  please_wait_for(l.order.size());
  // Ties keep file order: the order starts from it.
  std::iota(l.order.begin(), l.order.end(), uint32_t{0});
  // File order is already the order of the record numbers, so at most a reversal is needed.
  if (line == NUMBER_COLUMN) {
    if (l.descending) std::reverse(l.order.begin(), l.order.end());
  } else {
    order_positions(record_store().records, l.order, line, l.descending);
  }
  refilter(false);
}

// Where position stands in the rows, or 0 when they do not hold it.
int32_t row_of(uint32_t position) {
  const std::vector<uint32_t>& r = rows();
  const auto found = std::find(r.begin(), r.end(), position);
  return found == r.end() ? 0 : static_cast<int32_t>(found - r.begin());
}

std::string row_text(uint32_t position) {
  std::string text;
  for (int c = 0; c < COLUMN_COUNT; ++c) {
    const int line = line_of(c);
    // Positions count from 0, record numbers from 1.
    const std::string value = line == NUMBER_COLUMN ? grouped(position + 1ull)
                                                    : std::string(listed_line(record_store().records, position, line));
    if (c > 0) text += ' ';
    text += padded(fit_text(value, COLUMNS[c].width), COLUMNS[c].width);
  }
  return text;
}

void draw_header() {
  const ListState& l = list_state();
  const Labels labels = trimmed_labels();
  int column = FIRST_COLUMN;
  for (int c = 0; c < COLUMN_COUNT; ++c) {
    const int width = COLUMNS[c].width;
    std::string label = label_of(line_of(c), labels);
    // The line is compared too: once Ins shows another line in the last column, the rows are still
    // ordered by the former one and the arrow must not stand over the new one.
    if (c == l.ordered_column && line_of(c) == l.ordered_line) {
      // The up and down arrows of the display's glyphs.
      label = fit_text(label, width - 1) + (l.descending ? "\x19" : "\x18");
    }
    label = padded(fit_text(label, width), width);
    if (c == l.column) {
      put_text_reversed(label, HEADER_ROW, column, ENTRY_LABEL);
    } else {
      put_text(label, HEADER_ROW, column, ENTRY_LABEL);
    }
    column += width + 1;
  }
}

// Expects at and top as clamped by run_list_screen: the loop over the rows checks only their upper
// end.
void draw(int32_t at, int32_t top, std::string_view notice) {
  const std::vector<uint32_t>& r = rows();
  reset_screen();
  clear_window(FRAME_TOP + 1, FRAME_LEFT + 1, FRAME_HEIGHT - 2, FRAME_WIDTH - 2,
               screen_settings().character(ENTRY_LABEL));
  draw_box(FRAME_TOP, FRAME_LEFT, FRAME_WIDTH, FRAME_HEIGHT);
  const std::string count = grouped(r.size()) + " of " + grouped(static_cast<uint64_t>(list_state().listed));
  show_status_texts(module_profile().module_title(), hint_text(HINT_F1_HELP), "LIST  " + count);
  draw_header();
  for (int i = 0; i < ROWS && top + i < static_cast<int32_t>(r.size()); ++i) {
    const std::string text = row_text(r[static_cast<size_t>(top + i)]);
    if (top + i == at) {
      put_text_reversed(text, FIRST_ROW + i, FIRST_COLUMN, ENTRY_DATA);
    } else {
      put_text(text, FIRST_ROW + i, FIRST_COLUMN, ENTRY_DATA);
    }
  }
  if (r.empty()) {
    const std::string empty = list_state().filter.empty() ? "No records" : "No record holds the filter";
    put_text(empty, FIRST_ROW, FIRST_COLUMN + 1, ENTRY_DATA);
  }
  fill_span(NOTICE_ROW, 0, 79, ENTRY_BACKDROP);
  if (!notice.empty()) put_text(notice, NOTICE_ROW, 2, ENTRY_MESSAGE);
  fill_span(23, 0, 78, ENTRY_MENU);
  fill_span(24, 0, 79, ENTRY_HELP);
  for (const KeyHint& h : KEY_HINTS) put_text_reversed(h.text, h.row, h.column, ENTRY_HELP);
  // The end of a long filter, where the typing goes on.
  const std::string& filter = list_state().filter;
  // A filter of 60 characters is shown from index 12 on, which puts the cursor at column 10 + 60 -
  // 12 = 58.
  const size_t from = filter.size() > FILTER_ROOM ? filter.size() - FILTER_ROOM : 0;
  put_text(std::string_view(filter).substr(from), FILTER_ROW, FILTER_COLUMN, ENTRY_HELP);
  set_cursor(FILTER_ROW, static_cast<uint8_t>(FILTER_COLUMN + filter.size() - from));
}

void show_list_help() {
  constexpr int top = 5, left = 12, width = 58;
  // Eleven lines make 15 rows: the two edges and a blank row inside each.
  const int height = static_cast<int>(std::size(LIST_HELP)) + 4;
  clear_window(top + 1, left + 1, height - 2, width - 2, screen_settings().character(ENTRY_LABEL));
  draw_box(top, left, width, height);
  put_text(" The list of records ", top, left + 2, ENTRY_LABEL);
  int row = top + 2;
  for (const char* line : LIST_HELP) put_text(line, row++, left + 2, ENTRY_DATA);
  show_status(HINT_ANY_KEY, MessageId::record_label);
  // read_key shows the grid before it waits. The key itself is dropped, and the next pass of the
  // loop draws the list over the help.
  read_key();
}

// 127 lies above the blank but is the ASCII delete code, not text.
bool printable(const Key& key) { return key.ch >= KEY_SPACE && key.ch != 127; }

// The key and every filter key typed meanwhile, before the one search.
void extend_filter(Key key) {
  ListState& l = list_state();
  // Taken before the keys are applied: without a filter shown is empty, and there is nothing to
  // narrow.
  const bool narrower = !l.filter.empty();
  bool shorter = false;
  for (;;) {
    if (key.ch == KEY_BACKSPACE) {
      if (!l.filter.empty()) l.filter.pop_back();
      // One Backspace among the keys rules out narrowing even if more text follows: "18" turned
      // into "17" needs records that "18" had left out.
      shorter = true;
    } else {
      l.filter.push_back(static_cast<char>(key.ch));
    }
    if (!key_waiting()) break;
    // Looks at the key without taking it, so one that does not belong to the filter is still there
    // for the loop's next read_key.
    const Key next = wait_for_key();
    if (!printable(next) && next.ch != KEY_BACKSPACE) break;
    key = read_key();
  }
  refilter(narrower && !shorter);
}

// Asks first; only the whole collection can take the list's order.
std::string keep_order(uint32_t& current) {
  ListState& l = list_state();
  if (!l.filter.empty()) return "Clear the filter to put the records in this order";
  if (l.order.empty()) return {};
  // Esc leads back to the list, not to the main menu.
  show_status(HINT_NONE, MessageId::record_label);
  Menu menu;
  menu.label = "CancelProceed";
  menu.help_lines = {"Return to the List", "Put the Records in the List's Order"};
  const MenuResult result = run_menu_bar(menu);
  // Item 1 is Proceed; Cancel and Esc return no notice and leave the records alone.
  if (result.kind != MenuResult::Kind::item || result.item != 1) return {};
  // The record's row becomes its position, so it must be looked up before the order is applied and
  // reset. With the order 2, 0, 1, record 0 stands in row 1 and moves to position 1. A position
  // past the listed records stays as it is.
  if (current < l.order.size()) current = static_cast<uint32_t>(row_of(current));
  please_wait_for(l.order.size());
  // An order larger than the history holds ends it, as a sort's does.
  const bool undoable = record_history().sort_fits(l.order.size());
  apply_list_order(l.order);
  // The records now lie as listed, so the positions run 0, 1, 2 again; the old order would shuffle
  // them a second time.
  std::iota(l.order.begin(), l.order.end(), uint32_t{0});
  return undoable ? "Records in the list's order" : "Records in the list's order: cannot be undone";
}

// The summary of the records the filter shows.
void show_summary_of_listed() {
  please_wait_for(rows().size());
  const std::vector<int32_t> positions(rows().begin(), rows().end());
  run_summary_screen(summarize_positions(record_store().records, positions, field_count()));
}

}  // namespace

void reset_list_screen() { list_state() = ListState{}; }

ListOutcome run_list_screen(int32_t current) {
  ListState& l = list_state();
  bring_up_to_date();
  // Esc returns this record, not the highlighted one; keep_order changes it when the records move.
  auto came_from = static_cast<uint32_t>(current);
  int32_t at = row_of(came_from);
  int32_t top = 0;
  std::string notice;
  for (;;) {
    const auto count = static_cast<int32_t>(rows().size());
    // The inner max keeps the upper bound from falling below 0 when there are no rows, as clamp
    // requires. Key handlers may therefore step past either end.
    at = std::clamp(at, int32_t{0}, std::max(count - 1, int32_t{0}));
    // Scrolls only as far as the highlight needs: with at 20 and top 0, top becomes 4 and the
    // highlight is on the last of the 17 rows.
    top = std::clamp(top, std::max(at - ROWS + 1, int32_t{0}), at);
    top = std::min(top, std::max(count - ROWS, int32_t{0}));  // no page of blanks past the end
    draw(at, top, notice);
    notice.clear();
    const Key key = read_key();
    const auto highlighted = [&] { return count > 0 ? static_cast<int32_t>(rows()[static_cast<size_t>(at)]) : current; };
    // A position, not a row number, so that row_of can find the same record after the rows change;
    // if the filter dropped it, the highlight goes to the first row.
    const uint32_t before = count > 0 ? rows()[static_cast<size_t>(at)] : 0;
    if (key.ch == KEY_ESC) return {ListOutcome::Kind::left, static_cast<int32_t>(came_from), {}};
    if (key.ch == KEY_ENTER) {
      if (count > 0) return {ListOutcome::Kind::chosen, highlighted(), {}};
      continue;
    }
    if (key.ch == KEY_TAB) {
      l.column = (l.column + 1) % COLUMN_COUNT;
      continue;
    }
    if (key.ch == CTRL_O) {
      order_by_column();
      at = row_of(before);
      continue;
    }
    if (key.ch == CTRL_R) {
      // The highlight needs no new row: each row keeps its record, and only the positions change.
      notice = keep_order(came_from);
      continue;
    }
    if (printable(key) || key.ch == KEY_BACKSPACE) {
      extend_filter(key);
      at = row_of(before);
      continue;
    }
    // From here on the scan code decides, which holds only for keys without a character; other
    // control characters are ignored.
    if (key.ch != 0) continue;
    switch (key.scan) {
      case SCAN_UP: --at; continue;
      case SCAN_DOWN: ++at; continue;
      // Both move by a page, so the highlight keeps its place on it: row 5 of a page from 0
      // becomes row 22 of a page from 17. The clamps above deal with the ends.
      case SCAN_PGUP: at -= ROWS; top -= ROWS; continue;
      case SCAN_PGDN: at += ROWS; top += ROWS; continue;
      case SCAN_HOME: at = 0; continue;
      case SCAN_END: at = count - 1; continue;
      case SCAN_SHIFT_TAB:
      // Adding one less than the count steps back without going below 0: from column 0 this gives
      // 5.
      case SCAN_LEFT: l.column = (l.column + COLUMN_COUNT - 1) % COLUMN_COUNT; continue;
      case SCAN_RIGHT: l.column = (l.column + 1) % COLUMN_COUNT; continue;
      case SCAN_INS: l.other_line = (l.other_line + 1) % field_count(); continue;
      case SCAN_DEL: l.other_line = (l.other_line + field_count() - 1) % field_count(); continue;
      case SCAN_SHIFT_F10:
        l.filter.clear();
        refilter(false);
        at = row_of(before);
        continue;
      case SCAN_F1: show_list_help(); continue;
      default: break;
    }
    // Tested before the keys that leave the list, so the summary covers the filtered rows and the
    // list stays open.
    if (is_summary_key(key.scan)) {
      show_summary_of_listed();
      continue;
    }
    if (key.scan >= SCAN_ALT_F1 && key.scan <= SCAN_ALT_F10) return {ListOutcome::Kind::key, highlighted(), key};
    // Shift-F7 takes its snapshot of the list at once.
    if (take_key(key, KeyContext::line_editor) == KeyUse::leave && key.scan >= SCAN_F2 && key.scan <= SCAN_F10) {
      // take_key has seen the key by now. One it answers with leave goes to the caller only if it
      // is F2 to F10; after the rest the list is drawn again.
      return {ListOutcome::Kind::key, highlighted(), key};
    }
  }
}

}  // namespace tolvek
