#include "records/record_file.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <optional>
#include <span>
#include <vector>

#include "os/atomic_file.h"
#include "os/directory.h"
#include "os/dos_text_file.h"
#include "os/file_identity.h"
#include "os/module_profile.h"
#include "records/module_layout.h"
#include "records/record_list.h"
#include "records/record_order.h"
#include "records/record_parse.h"
#include "records/record_text.h"
#include "records/records_workspace.h"

namespace tolvek {

namespace {

constexpr size_t PADDED_WIDTH = 70;
// A save hands the writer this many texts at a time.
constexpr size_t BATCH_TEXTS = size_t{1} << 18;

// Blanks in place of the line feed and up to 70 characters, a longer line
// cut after 70, then a line feed.
std::string padded_line(std::string_view line) {
  std::string padded(without_line_end(line).substr(0, PADDED_WIDTH));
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

// written is false when there was nothing to write and the file was left alone.
SaveResult write_records(const std::string& path, bool synced, const std::function<void()>& before_placing,
                         bool& written) {
  if (records_workspace().long_work_begins != nullptr) records_workspace().long_work_begins();
  RecordList& list = record_store().records;
  const int field_count = record_field_count();
  const int32_t count = list.saved_count(field_count);
  written = count > 0;
  if (!written) return SaveResult::saved;
  const bool padded = saves_padded();
  try {
    AtomicFileWriter file(path, synced);
    if (!file.ok()) return SaveResult::write_error;
    DosTextWriter out(file);
    // The records' texts go out many at a time, those that lie one after
    // another in memory (a load in file order) as one text.
    std::vector<std::string_view> texts;
    const auto add = [&](std::string_view text) {
      if (!texts.empty() && texts.back().data() + texts.back().size() == text.data()) {
        texts.back() = {texts.back().data(), texts.back().size() + text.size()};
      } else {
        texts.push_back(text);
      }
      if (texts.size() >= BATCH_TEXTS) {
        out.write(texts);
        texts.clear();
      }
    };
    for (int32_t r = 0; r < count; ++r) {
      const RecordText& record = list.record(r);
      if (padded) {
        for (int k = 0; k < field_count; ++k) out.write(padded_line(record.line(k)));
        continue;
      }
      add(record.text(field_count));
      // A record that the file ended early keeps its length only as the
      // last one; elsewhere its missing fields go out as the blank lines
      // they show as, so that the records after it stay in step.
      if (r + 1 < count && record.line_count() < field_count) {
        for (int k = record.line_count(); k < field_count; ++k) add("\n");
      }
    }
    out.write(texts);
    out.flush();
    if (!file.ok()) return SaveResult::write_error;
    if (before_placing) before_placing();
    // The records are the file's from the moment the rename has replaced
    // it: a signal after that has nothing to rescue. A scratch file is not
    // where the records belong.
    const bool differed = list.differs_from_file();
    const auto replaced = [&] {
      if (synced) list.mark_as_file();
    };
    if (!file.commit(replaced)) {
      if (differed) list.mark_changed();  // the folder's sync after the rename failed: not saved for sure
      return SaveResult::write_error;
    }
  } catch (const std::bad_alloc&) {
    return SaveResult::write_error;  // the old file stays as it was
  }
  // The records take the padded form once it is safely on disk.
  if (padded) {
    try {
      for (int32_t r = 0; r < list.size(); ++r) {
        list.replace(r, padded_record(list.record(r), field_count));
      }
    } catch (const std::bad_alloc&) {
      return SaveResult::memory_full;
    }
  }
  // Their padded form is what the file holds.
  if (synced && padded) list.mark_as_file();
  return SaveResult::saved;
}

// Records in file order, each where the order puts it; straight at the
// end when it needs no walk.
void append_loaded(std::span<RecordText> records) {
  if (!sort_order(record_store().sort_mode).append) {
    for (RecordText& record : records) insert_record(std::move(record));
    return;
  }
  RecordList& list = record_store().records;
  try {
    list.append(records);
  } catch (const std::bad_alloc&) {
    throw MemoryFull{};
  }
}

// Two absolute paths of one place: spelt alike, or the same name in the
// same folder however the folder is spelt (so also once the file is gone),
// or one file under two names.
bool names_same_file(const std::string& a, const std::string& b) {
  if (a == b) return true;
  const size_t a_slash = a.rfind('/'), b_slash = b.rfind('/');
  const bool same_place = a.substr(a_slash + 1) == b.substr(b_slash + 1) &&
                          same_file(a.substr(0, a_slash + 1), b.substr(0, b_slash + 1));
  return same_place || same_file(a, b);
}

}  // namespace

bool saves_padded() { return module_profile().display_mode() == DisplayMode::padded; }

size_t record_read_width(int field_count) {
  const auto& widths = module_layout().field_width;
  const int16_t widest = *std::max_element(widths.begin(), widths.begin() + field_count);
  return std::clamp<size_t>(static_cast<size_t>(std::max<int16_t>(widest, 0)), 0,
                            RecordText::LINE_LENGTH_MAX - 1);
}

bool load_records(const std::string& path) {
  if (records_workspace().long_work_begins != nullptr) records_workspace().long_work_begins();
  const int field_count = record_field_count();
  RecordList& list = record_store().records;
  const bool whole_list = list.empty();
  // Into an empty list a sorted load places everything at once.
  std::optional<OrderedLoad> ordered;
  if (list.empty() && record_store().sort_mode != SORT_APPEND) {
    ordered.emplace(list, record_store().sort_mode, record_store().sort_field);
  }
  // Into an empty list that appends, the records are made in place.
  RecordList* const in_place = whole_list && !ordered && sort_order(record_store().sort_mode).append ? &list : nullptr;
  ParsedFile parsed;
  try {
    DosTextReader file(path);
    record_store().on_disk = {absolute_path(path), file.is_open() ? file.identity() : file_identity(path)};
    if (!file.is_open()) return false;
    parsed = parse_records(file, list.arena(), field_count, record_read_width(field_count),
                           [&](std::span<RecordText> records) {
                             if (ordered) {
                               for (RecordText& record : records) ordered->add(std::move(record));
                               return;
                             }
                             append_loaded(records);
                           },
                           machine_split(), in_place);
    parsed.cut = parsed.cut || file.dropped() || file.holds_bare_cr();
  } catch (const std::bad_alloc&) {
    // What was loaded stays, in the order it would have had.
    if (ordered) ordered->finish();
    throw MemoryFull{};
  }
  if (ordered) ordered->finish();
  // Not sorted in: it is the slot for a new record, after the file's own.
  if (parsed.blank_after) insert_blank_record();
  if (whole_list) list.mark_as_file();
  record_store().cut_collection = parsed.cut ? absolute_path(path) : std::string();
  return parsed.cut;
}

MessageId failure_message(SaveResult result) {
  return result == SaveResult::memory_full ? MessageId::memory_full : MessageId::write_error;
}

SaveResult save_records(const std::string& path) {
  bool written = false;
  const SaveResult result = write_records(path, true, {}, written);
  if (written && result == SaveResult::saved) remember_collection(path);
  return result;
}

void remember_collection(const std::string& path) { record_store().on_disk = {absolute_path(path), file_identity(path)}; }

bool changed_on_disk(const std::string& path) {
  const CollectionOnDisk& known = record_store().on_disk;
  return !known.path.empty() && names_same_file(absolute_path(path), known.path) &&
         file_identity(path) != known.identity;
}

SaveResult save_scratch_records(const std::string& path, const std::function<void()>& before_placing) {
  bool written = false;
  return write_records(path, false, before_placing, written);
}

}  // namespace tolvek
