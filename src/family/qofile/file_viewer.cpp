/*
 * Reads a file into lines, tries to load the same file as records, then runs a key loop that draws
 * one of the two views. view_file holds the state in a Pager: the draw functions read it and the
 * move functions change the position in it. The text is read even when records are found, so Tab
 * switches views without going back to the disk. The records live in the global record_store and
 * follow the global module_layout, so a load overwrites what both held before.
 */
#include "family/qofile/file_viewer.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "family/common/family_program.h"
#include "family/common/sizes.h"
#include "os/control_codes.h"
#include "os/dos_text_file.h"
#include "records/module_layout.h"
#include "records/record_file.h"
#include "records/record_list.h"
#include "screen/drawing.h"
#include "screen/pc_keys.h"
#include "screen/screen_settings.h"
#include "screen/video.h"

namespace tolvek::family {

namespace {

constexpr int FIELD_COUNT = 18;
constexpr int LABELLED_FIELDS = 9;
// As Tolvek's record screen labels its lines.
constexpr const char* FIELD_LABELS[LABELLED_FIELDS] = {
    "Series", "Year Issued", "Mint", "Grade", "Description", "Description", "Market Value", "Minimum Bid", "Payment",
};
constexpr int LABEL_COLUMN = FRAME_INSIDE_COLUMN + 1;
constexpr int VALUE_COLUMN = 17;
constexpr int NOTES_VALUE_COLUMN = 10;

constexpr int TOP_ROW = 2;
constexpr int PAGE_ROWS = 20;
constexpr int TEXT_COLUMNS = FRAME_INSIDE_WIDTH;
constexpr int SIDE_STEP = 20;

// The layout load_records reads by: 18 lines of a record, each kept to the
// widest field.
void use_record_layout() {
  // The layout is global, so it is reset as a whole before its fields are set. load_as_records
  // calls this before load_records.
  module_layout() = ModuleLayout{};
  module_layout().line_count = FIELD_COUNT + 1;
  module_layout().field_count = FIELD_COUNT;
  for (int i = 0; i < FIELD_COUNT; ++i) {
    module_layout().field_labels[i] = i < LABELLED_FIELDS ? FIELD_LABELS[i] : "Notes";
    module_layout().field_width[i] = static_cast<int16_t>(i < LABELLED_FIELDS ? 57 : 65);
  }
  record_store().sort_mode = SORT_APPEND;
}

// Blanks are counted from the length line has so far, so line must start empty. With 3 characters
// in it a tab adds 5 blanks, with 8 it adds 8. Each byte counts as one column.
void expand_tabs(std::string_view raw, std::string& line) {
  for (const char c : raw) {
    if (c == '\t') {
      line.append(8 - line.size() % 8, ' ');
    } else {
      line.push_back(c);
    }
  }
}

struct Pager {
  std::string path;
  ViewedText text;
  // 0 means there is no record view: view_file then starts with the text and ignores Tab.
  int32_t records = 0;  // when the file is a collection
  bool as_records = false;
  int32_t record = 0;
  int top = 0;
  int left = 0;
};

void draw_frame(const Pager& p, const std::string& where) {
  clear_work_area();
  show_family_status("<Esc>=List", p.as_records ? "VIEW RECORDS" : "VIEW FILE");
  const std::string name = p.path.substr(p.path.rfind('/') + 1);
  draw_family_frame(TOP_ROW - 1, PAGE_ROWS + 2, name.substr(0, 40), where);
  const char* keys = p.as_records ? "PgUp PgDn Home End = records   Tab = as text   F1 = Help   Esc = List"
                     : p.records > 0 ? "\x18\x19 PgUp PgDn Home End \x1b\x1a   Tab = as records   Esc = List"
                                     : "\x18\x19 PgUp PgDn Home End \x1b\x1a = move   F1 = Help   Esc = List";
  show_family_keys(keys);
  fill_span(24, 0, 80, ENTRY_HELP);
  if (p.text.cut) put_text("Only the first 64 MB of the file are shown", 24, 2, ENTRY_HELP);
  set_cursor(24, 79);
}

void draw_record(const Pager& p) {
  draw_frame(p, "Record " + grouped(static_cast<uint64_t>(p.record) + 1) + " of " +
                    grouped(static_cast<uint64_t>(p.records)));
  const RecordList& list = record_store().records;
  for (int k = 0; k < FIELD_COUNT; ++k) {
    const int row = TOP_ROW + 1 + k;
    const bool labelled = k < LABELLED_FIELDS;
    put_text(module_layout().field_labels[k], row, LABEL_COLUMN, ENTRY_LABEL);
    std::string_view value = list.line_view(p.record, k);
    if (!value.empty() && value.back() == '\n') value.remove_suffix(1);
    const int column = labelled ? VALUE_COLUMN : NOTES_VALUE_COLUMN;
    put_text(value.substr(0, static_cast<size_t>(FRAME_INSIDE_COLUMN + FRAME_INSIDE_WIDTH - column)), row, column,
             ENTRY_DATA);
  }
}

void draw_text(const Pager& p) {
  const int count = static_cast<int>(p.text.lines.size());
  const int last = std::min(p.top + PAGE_ROWS, count);
  std::string where = count == 0 ? "Empty file"
                                 : "Lines " + grouped(static_cast<uint64_t>(p.top) + 1) + "-" +
                                       grouped(static_cast<uint64_t>(last)) + " of " + grouped(static_cast<uint64_t>(count));
  if (p.left > 0) where += ", from column " + grouped(static_cast<uint64_t>(p.left) + 1);
  draw_frame(p, where);
  for (int i = p.top; i < last; ++i) {
    const std::string& line = p.text.lines[static_cast<size_t>(i)];
    // substr throws when it starts past the end. A line no longer than left has nothing to show,
    // so its row stays blank.
    if (line.size() > static_cast<size_t>(p.left)) {
      put_text(std::string_view(line).substr(static_cast<size_t>(p.left), TEXT_COLUMNS), TOP_ROW + i - p.top,
               FRAME_INSIDE_COLUMN, ENTRY_DATA);
    }
  }
}

// Each step is one whole record, so Up and Down do the same as PgUp and PgDn. Called only when
// records is above 0; otherwise last would be -1.
void move_record(Pager& p, uint8_t scan) {
  const int32_t last = p.records - 1;
  switch (scan) {
    case SCAN_PGDN: case SCAN_DOWN: p.record = std::min(p.record + 1, last); break;
    case SCAN_PGUP: case SCAN_UP: p.record = std::max(p.record - 1, 0); break;
    case SCAN_HOME: p.record = 0; break;
    case SCAN_END: p.record = last; break;
    default: break;
  }
}

void move_text(Pager& p, uint8_t scan) {
  // Keeps the last page full: 45 lines give a last top of 25, so PgDn from 20 goes to 25, not 40.
  // With 20 lines or fewer it is 0 and the text does not move down.
  const int last_top = std::max(static_cast<int>(p.text.lines.size()) - PAGE_ROWS, 0);
  switch (scan) {
    case SCAN_DOWN: p.top = std::min(p.top + 1, last_top); break;
    case SCAN_UP: p.top = std::max(p.top - 1, 0); break;
    case SCAN_PGDN: p.top = std::min(p.top + PAGE_ROWS, last_top); break;
    case SCAN_PGUP: p.top = std::max(p.top - PAGE_ROWS, 0); break;
    case SCAN_HOME: p.top = 0; p.left = 0; break;
    case SCAN_END: p.top = last_top; break;
    case SCAN_RIGHT: p.left += SIDE_STEP; break;
    case SCAN_LEFT: p.left = std::max(p.left - SIDE_STEP, 0); break;
    default: break;
  }
}

}  // namespace

ViewedText read_viewed_text(const std::string& path) {
  ViewedText text;
  errno = 0;
  const int fd = open_regular_file(path);
  if (fd < 0) {
    text.failed = "cannot read " + path + ": " + (errno != 0 ? std::strerror(errno) : "not a file");
    return text;
  }
  std::string bytes;
  std::vector<char> buffer(1 << 16);
  for (;;) {
    const ssize_t n = ::read(fd, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      text.failed = "cannot read " + path + ": " + std::strerror(errno);
      ::close(fd);
      return text;
    }
    if (n == 0) break;
    // A file of exactly MAX_VIEWED_BYTES is not cut, since only a read that goes beyond the limit
    // sets cut. The part that still fits is kept, so the last line may end in the middle.
    if (bytes.size() + static_cast<size_t>(n) > MAX_VIEWED_BYTES) {
      bytes.append(buffer.data(), MAX_VIEWED_BYTES - bytes.size());
      text.cut = true;
      break;
    }
    bytes.append(buffer.data(), static_cast<size_t>(n));
  }
  ::close(fd);
  std::string_view rest = bytes;
  while (!rest.empty()) {
    // A last line without a line end runs to the end of the text. A line end that closes the file
    // adds no empty line after it.
    const size_t end = std::min(rest.find('\n'), rest.size());
    std::string_view raw = rest.substr(0, end);
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    expand_tabs(raw, text.lines.emplace_back());
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  return text;
}

bool load_as_records(const std::string& path) {
  use_record_layout();
  RecordList& list = record_store().records;
  list.clear();
  try {
    if (load_records(path)) return false;
  } catch (const Jump&) {
    return false;  // out of memory: the lines are shown instead
  }
  const int32_t count = list.saved_count(FIELD_COUNT);
  // With no records, or with a last record of other than 18 lines, the file is shown as text. What
  // was loaded stays in record_store until view_file clears it.
  return count > 0 && list.record(count - 1).line_count() == FIELD_COUNT;
}

std::string view_file(const std::string& path) {
  Pager p;
  p.path = path;
  p.text = read_viewed_text(path);
  if (!p.text.failed.empty()) return p.text.failed;
  // A cut text means the file is over the limit, so it is not tried as records and Tab stays
  // without effect.
  if (!p.text.cut && load_as_records(path)) p.records = record_store().records.saved_count(FIELD_COUNT);
  p.as_records = p.records > 0;
  for (;;) {
    if (p.as_records) {
      draw_record(p);
    } else {
      draw_text(p);
    }
    const Key key = read_key();
    if (key.ch == KEY_ESC) break;
    if (key.ch == KEY_TAB && p.records > 0) {
      // record is kept apart from top and left, so each view comes back where it was left.
      p.as_records = !p.as_records;
    } else if (key.ch == KEY_ENTER || key.ch == KEY_SPACE) {
      if (p.as_records) move_record(p, SCAN_PGDN); else move_text(p, SCAN_PGDN);
    } else if (key.ch == 0 && key.scan == SCAN_F1) {
      show_family_help();
    } else if (key.ch == 0) {
      if (p.as_records) move_record(p, key.scan); else move_text(p, key.scan);
    }
  }
  record_store().records.clear();
  return {};
}

}  // namespace tolvek::family
