/*
 * Gives each record test a temporary directory, an in-memory console and the module's defaults,
 * then moves records in and out of the shared record store. Loading writes the bytes, makes that
 * file current in the session and parses it; adding goes through insert_record. The readers copy
 * lines back out for comparison.
 */
#include "records/records_fixture.h"

#include "records/module_defaults.h"
#include "records/module_layout.h"
#include "records/record_file.h"
#include "records/record_list.h"
#include "screen/pc_keys.h"
#include "screen/video.h"
#include "shell/session.h"

namespace tolvek::testing {

void RecordsTest::SetUp() {
  directory_ = std::make_unique<WorkingDirectory>();
  attach_console(console_);
  apply_module_defaults();
}

void RecordsTest::TearDown() {
  record_store().records.clear();
  directory_.reset();
}

void RecordsTest::answer_confirmation(bool proceed) {
  // The key is queued, so this must be called before the action that asks.
  console_.push_key(key_for_character(proceed ? 'P' : 'C'));
}

namespace {

// Outlives each test: it keeps the last path until use_file replaces it.
std::string file_in_use;

}  // namespace

const std::string& file_used() { return file_in_use; }

// The session names it too, as the program's own would: nothing in the
// record store may change that.
void RecordsTest::use_file(std::string_view name) const {
  file_in_use = path(name);
  session().current_path = file_in_use;
}

void RecordsTest::load_bytes(std::string_view name, std::string_view bytes) const {
  write_file(name, bytes);
  use_file(name);
  load_records(file_used());
}

// Takes at most 18 lines, as the copy doesn't check for room.
Lines record_of(const Lines& first_lines) {
  Lines lines(18, "\n");
  std::copy(first_lines.begin(), first_lines.end(), lines.begin());
  return lines;
}

void add_record(const Lines& first_lines) {
  const Lines lines = record_of(first_lines);
  // The place is one past the current count, for example 4 when the list holds 3.
  insert_record(lines.data(), record_store().records.size() + 1);
}

std::vector<Lines> all_records() {
  std::vector<Lines> records;
  const RecordList& list = record_store().records;
  for (int32_t r = 0; r < list.size(); ++r) {
    Lines lines;
    for (int k = 0; k < module_layout().field_count; ++k) lines.push_back(list.line(r, k));
    records.push_back(lines);
  }
  return records;
}

Lines column(int line) {
  Lines values;
  for (int32_t r = 0; r < record_store().records.size(); ++r) {
    values.push_back(record_store().records.line(r, line));
  }
  return values;
}

}  // namespace tolvek::testing
