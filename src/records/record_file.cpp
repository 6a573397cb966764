#include "records/record_file.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <optional>

#include "os/control_codes.h"
#include "os/atomic_file.h"
#include "os/directory.h"
#include "os/dos_text_file.h"
#include "os/module_profile.h"
#include "records/module_layout.h"
#include "records/record_list.h"
#include "records/record_order.h"
#include "screen/drawing.h"
#include "screen/video.h"

namespace tolvek {

namespace {

// One read takes at most this many characters; a longer line goes on into
// the next read, and so into the next field.
constexpr size_t READ_MAX = 299;
constexpr int16_t DISPLAY_MODE_PADDED = 4;
constexpr size_t PADDED_WIDTH = 70;

// The largest field_width of the fields in use; a stored line holds it and
// its line feed.
size_t read_width(int field_count) {
  const auto& widths = module_layout.field_width;
  const int16_t widest = *std::max_element(widths.begin(), widths.begin() + field_count);
  return std::clamp<size_t>(static_cast<size_t>(std::max<int16_t>(widest, 0)), 0,
                            RecordText::LINE_LENGTH_MAX - 1);
}

// A record as the loader builds it: each line's length, then the texts.
struct LoadedRecord {
  std::array<uint8_t, RecordText::MAX_LINES> lengths;
  std::array<char, RecordText::MAX_LINES * (RecordText::LINE_LENGTH_MAX + 1)> texts;
  size_t size = 0;

  bool cut = false;  // a line was cut at the read width or at a NUL

  // What a read keeps: its text up to a NUL (lines are zero-terminated),
  // cut to the read width, then a line feed. Reads that end without one
  // (the last line of a file without a line end, a cut line, a NUL) get one
  // too, so that the line saves as a line of its own.
  void keep(int field, std::string_view read, size_t width, bool may_hold_nul) {
    if (!read.empty() && read.back() == '\n') read.remove_suffix(1);
    size_t length = std::min(read.size(), width);
    if (length < read.size()) cut = true;
    if (may_hold_nul) {
      if (const void* nul = std::memchr(read.data(), 0, read.size())) {
        length = std::min(length, static_cast<size_t>(static_cast<const char*>(nul) - read.data()));
        cut = true;
      }
    }
    std::memcpy(texts.data() + size, read.data(), length);
    texts[size + length] = '\n';
    size += length + 1;
    lengths[field] = static_cast<uint8_t>(length + 1);
  }
};

// The next record of the file: as many of its lines as the file holds (a
// last record may hold fewer; the fields it lacks show as blank lines), and
// whether a line of it had to be cut.
struct ReadRecord {
  RecordText text;
  int lines = 0;
  bool cut = false;
};

ReadRecord read_record(DosTextReader& file, int field_count, size_t width) {
  LoadedRecord record;
  std::string_view read;
  int lines = 0;
  while (lines < field_count && !file.end_met() && file.read_line(READ_MAX, read)) {
    record.keep(lines++, read, width, file.holds_nul());
  }
  return {RecordText(record.lengths.data(), lines, record.texts.data()), lines, record.cut};
}

// Blanks in place of the line feed and up to 70 characters, a longer line
// cut after 70, then a line feed.
std::string padded_line(std::string_view line) {
  if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
  std::string padded(line.substr(0, PADDED_WIDTH));
  padded.resize(PADDED_WIDTH, ' ');
  padded.push_back('\n');
  return padded;
}

RecordText padded_record(const RecordText& record, int field_count) {
  std::array<std::string, RecordText::MAX_LINES> lines;
  std::array<std::string_view, RecordText::MAX_LINES> views;
  for (int k = 0; k < field_count; ++k) {
    lines[k] = padded_line(record.line(k));
    views[k] = lines[k];
  }
  return RecordText(views.data(), field_count);
}

void write_records(const std::string& path, bool synced) {
  reset_screen();
  show_please_wait();
  RecordList& list = record_store.records;
  const int field_count = record_field_count();
  const int32_t count = list.saved_count(field_count);
  if (count == 0) return;
  const bool padded = module_profile.display_mode() == DISPLAY_MODE_PADDED;
  try {
    AtomicFileWriter file(path, synced);
    if (!file.ok()) raise_code(CC_WRITE_ERROR);
    DosTextWriter out(file);
    for (int32_t r = 0; r < count; ++r) {
      const RecordText& record = list.record(r);
      if (padded) {
        for (int k = 0; k < field_count; ++k) out.write(padded_line(record.line(k)));
        continue;
      }
      out.write(record.text(field_count));
      // A record that the file ended early keeps its length only as the
      // last one; elsewhere its missing fields go out as the blank lines
      // they show as, so that the records after it stay in step.
      if (r + 1 < count) {
        for (int k = record.line_count(); k < field_count; ++k) out.write("\n");
      }
    }
    out.flush();
    if (!file.commit()) raise_code(CC_WRITE_ERROR);
  } catch (const std::bad_alloc&) {
    raise_code(CC_WRITE_ERROR);  // the old file stays as it was
  }
  // The records take the padded form once it is safely on disk.
  if (padded) {
    try {
      for (int32_t r = 0; r < list.size(); ++r) {
        list.replace(r, padded_record(list.record(r), field_count));
      }
    } catch (const std::bad_alloc&) {
      raise_code(CC_MEMORY_FULL);
    }
  }
}

}  // namespace

bool load_records(const std::string& path) {
  reset_screen();
  show_please_wait();
  const int field_count = record_field_count();
  const size_t width = read_width(field_count);
  RecordList& list = record_store.records;
  // Into an empty list a sorted load places everything at once.
  std::optional<OrderedLoad> ordered;
  if (list.empty() && record_store.sort_mode != SORT_APPEND) {
    ordered.emplace(list, record_store.sort_mode, record_store.sort_field);
  }
  bool cut = false;
  bool blank_after = false;
  try {
    DosTextReader file(path);
    if (!file.is_open()) return false;
    do {
      ReadRecord record = read_record(file, field_count, width);
      cut = cut || record.cut;
      // The read that meets the end of a file ending in a line end finds
      // nothing: the blank record that follows the file.
      if (record.lines == 0) {
        blank_after = true;
      } else if (ordered) {
        ordered->add(std::move(record.text));
      } else {
        insert_record(std::move(record.text));
      }
    } while (!file.end_met());
    cut = cut || file.dropped() || file.holds_bare_cr();
  } catch (const std::bad_alloc&) {
    // What was loaded stays, in the order it would have had.
    if (ordered) ordered->finish();
    raise_code(CC_MEMORY_FULL);
  }
  if (ordered) ordered->finish();
  // Not sorted in: it is the slot for a new record, after the file's own.
  if (blank_after) insert_blank_record();
  record_store.cut_collection = cut ? absolute_path(path) : std::string();
  return cut;
}

void save_records(const std::string& path) { write_records(path, true); }

void save_scratch_records(const std::string& path) { write_records(path, false); }

}  // namespace tolvek
