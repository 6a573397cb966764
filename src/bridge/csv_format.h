// CSV as RFC 4180 has it: fields separated by commas, rows ended by CR LF,
// a field holding a comma, a quote or a line break in double quotes with
// each quote in it doubled.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tolvek {

// Appends field as one CSV field, quoted only when it needs to be.
void append_csv_field(std::string_view field, std::string& row);

// Reads a CSV file row by row, strictly: a quote inside an unquoted field,
// text after a closing quote, a quoted field left open or a carriage return
// without its line feed is an error (std::runtime_error naming the file and
// the row). A row may also end with a line feed alone, the last one with
// the end of the file; a line break inside quotes is part of the field. A
// byte order mark at the start of the file is skipped.
class CsvReader {
 public:
  // Throws std::runtime_error when path cannot be opened.
  explicit CsvReader(std::string path);
  ~CsvReader();
  CsvReader(const CsvReader&) = delete;
  CsvReader& operator=(const CsvReader&) = delete;

  // Reads the next row into fields[0] to fields[n - 1] and returns n; 0 at
  // the end of the file. fields only grows, so that its texts keep their room.
  size_t read_row(std::vector<std::string>& fields);
  // The number of the row last read, from 1.
  int64_t row() const { return row_; }
  const std::string& path() const { return path_; }

 private:
  static constexpr int END = -1;

  int peek();
  int get();
  void skip_byte_order_mark();
  [[noreturn]] void fail(const std::string& what) const;

  std::string path_;
  int fd_ = -1;
  std::unique_ptr<char[]> buffer_;
  size_t pos_ = 0;
  size_t end_ = 0;
  int64_t row_ = 0;
};

}  // namespace tolvek
