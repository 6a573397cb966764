/*
 * Builds a new record file from CSV. The header is turned into a map from column to record field,
 * then each row is converted, checked and written as one record of CR LF lines, and the file takes
 * its name only at the commit. A fault in any row throws before that, so no partial collection
 * appears under the new name.
 */
#include "bridge/csv_import.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "bridge/cp437_text.h"
#include "bridge/csv_format.h"
#include "bridge/record_columns.h"
#include "os/atomic_file.h"

namespace tolvek {

namespace {

bool name_taken(const std::string& path) {
  // lstat does not follow links, so a symbolic link whose target is missing also counts as taken.
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

[[noreturn]] void refuse_existing(const std::string& path) {
  throw std::runtime_error(path + ": already exists; an import never replaces a file");
}

// Outside text in a message, without the control characters that a
// terminal would act on.
std::string shown(std::string_view text) {
  std::string safe(text);
  // Where char is signed, the bytes of a multibyte UTF-8 character are negative; the test for c >=
  // 0 keeps them from being replaced.
  std::replace_if(safe.begin(), safe.end(), [](char c) { return (c >= 0 && c < 32) || c == 127; }, '?');
  return "\"" + safe + "\"";
}

// Where a fault is: the row, the column and, past the header, the field
// that the column fills.
[[noreturn]] void fail_at(const CsvReader& csv, size_t column, std::string_view field,
                          const std::string& what) {
  std::string where = csv.path() + ": row " + std::to_string(csv.row()) + ", column " + std::to_string(column + 1);
  if (!field.empty()) where += " (" + std::string(field) + ")";
  throw std::runtime_error(where + ": " + what);
}

// For each column of the header, the field it fills.
std::vector<size_t> read_header(const CsvReader& csv, const std::vector<std::string>& names, size_t columns) {
  // A header "Mint,Series" gives {2, 0}: column 0 fills field 2 and column 1 fills field 0.
  std::vector<size_t> field_of(columns);
  std::vector<bool> named(RECORD_COLUMNS.size());
  for (size_t c = 0; c < columns; ++c) {
    // The match is exact, so a difference in case or a stray space makes a column unknown.
    const auto found = std::find(RECORD_COLUMNS.begin(), RECORD_COLUMNS.end(), names[c]);
    if (found == RECORD_COLUMNS.end()) fail_at(csv, c, {}, "unknown column " + shown(names[c]));
    const auto field = static_cast<size_t>(found - RECORD_COLUMNS.begin());
    if (named[field]) fail_at(csv, c, {}, "column " + shown(names[c]) + " appears twice");
    named[field] = true;
    field_of[c] = field;
  }
  return field_of;
}

}  // namespace

void import_csv(const std::string& csv_path, const std::string& new_path) {
  // Checked early, so that a taken name is reported before the CSV is even opened.
  if (name_taken(new_path)) refuse_existing(new_path);
  CsvReader csv(csv_path);
  std::vector<std::string> fields;
  const size_t columns = csv.read_row(fields);
  if (columns == 0) throw std::runtime_error(csv_path + ": empty; a header row must name the columns");
  const std::vector<size_t> field_of = read_header(csv, fields, columns);

  AtomicFileWriter file(new_path, true, ExistingFile::keep);
  if (!file.ok()) {
    // The name may have been taken since the first check, and then that is the message to give.
    if (name_taken(new_path)) refuse_existing(new_path);
    throw std::runtime_error(new_path + ": cannot be created: " + std::strerror(errno));
  }
  std::vector<std::string> lines(RECORD_COLUMNS.size());
  std::string record;
  while (const size_t count = csv.read_row(fields)) {
    if (count != columns) {
      throw std::runtime_error(csv_path + ": row " + std::to_string(csv.row()) + ": the header has " +
                               std::to_string(columns) + " fields, this row " + std::to_string(count));
    }
    // Fields without a column are not assigned below; clearing keeps them blank, and the others
    // are appended to, so they must start empty too.
    for (std::string& line : lines) line.clear();
    for (size_t c = 0; c < columns; ++c) {
      std::string& line = lines[field_of[c]];
      const std::string fault = append_utf8_as_cp437(fields[c], line);
      if (!fault.empty()) fail_at(csv, c, RECORD_COLUMNS[field_of[c]], fault);
      // Measured after the conversion, where each character is one byte: an accented letter that
      // takes two bytes in UTF-8 counts once.
      if (line.size() > RECORD_LINE_MAX) {
        fail_at(csv, c, RECORD_COLUMNS[field_of[c]],
                std::to_string(line.size()) + " characters; a record line holds at most " +
                    std::to_string(RECORD_LINE_MAX));
      }
    }
    record.clear();
    // Follows the field order of the record file, whatever order the CSV columns had.
    for (const std::string& line : lines) {
      record += line;
      record += "\r\n";
    }
    file.write(record);
  }
  if (!file.commit()) {
    if (name_taken(new_path)) refuse_existing(new_path);
    throw std::runtime_error(new_path + ": cannot be written: " + std::strerror(errno));
  }
}

}  // namespace tolvek
