/*
 * Writes single CSV fields and reads CSV files through a one-megabyte buffer. The reader's parser
 * takes one character at a time from get, which relies on peek to refill the buffer, so quoted
 * fields and line ends may straddle two reads.
 */
#include "bridge/csv_format.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace tolvek {

namespace {

constexpr size_t BUFFER_SIZE = 1 << 20;

}  // namespace

void append_csv_field(std::string_view field, std::string& row) {
  if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
    row += field;
    return;
  }
  row += '"';
  for (const char c : field) {
    if (c == '"') row += '"';
    row += c;
  }
  row += '"';
}

CsvReader::CsvReader(std::string path) : path_(std::move(path)) {
  fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd_ < 0) throw std::runtime_error(path_ + ": " + std::strerror(errno));
  buffer_ = std::make_unique_for_overwrite<char[]>(BUFFER_SIZE);
}

CsvReader::~CsvReader() { ::close(fd_); }

void CsvReader::fail(const std::string& what) const {
  throw std::runtime_error(path_ + ": row " + std::to_string(row_) + ": " + what);
}

int CsvReader::peek() {
  // A loop because a read interrupted by a signal is tried again.
  while (pos_ == end_) {
    const ssize_t n = ::read(fd_, buffer_.get(), BUFFER_SIZE);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw std::runtime_error(path_ + ": " + std::strerror(errno));
    if (n == 0) return END;
    pos_ = 0;
    end_ = static_cast<size_t>(n);
  }
  // Unsigned, so that byte 0xFF comes back as 255 and not as END, which is -1.
  return static_cast<unsigned char>(buffer_[pos_]);
}

int CsvReader::get() {
  const int c = peek();
  if (c != END) ++pos_;
  return c;
}

// Spreadsheets put this mark before UTF-8; it is no part of the first field,
// which may be quoted.
void CsvReader::skip_byte_order_mark() {
  constexpr std::string_view MARK = "\xEF\xBB\xBF";
  // The peek fills the buffer before its bytes are compared.
  if (peek() != END && end_ - pos_ >= MARK.size() &&
      std::string_view(buffer_.get() + pos_, MARK.size()) == MARK) {
    pos_ += MARK.size();
  }
}

size_t CsvReader::read_row(std::vector<std::string>& fields) {
  if (row_ == 0) skip_byte_order_mark();
  if (peek() == END) return 0;
  // Counted before parsing, so that fail names the row being read.
  ++row_;
  size_t count = 0;
  for (;;) {
    // Grows only when this row has more fields than any before it; texts past the returned count
    // are left over from earlier rows.
    if (count == fields.size()) fields.emplace_back();
    std::string& field = fields[count++];
    field.clear();
    int c = get();
    if (c == '"') {
      for (;;) {
        c = get();
        if (c == END) fail("a quoted field is not closed");
        if (c == '"') {
          // A doubled quote stands for one: "a""b" reads as a"b. A quote followed by anything else
          // closes the field.
          if (peek() != '"') break;
          get();
        }
        field += static_cast<char>(c);
      }
      c = get();
      if (c != ',' && c != '\r' && c != '\n' && c != END) fail("text after a closing quote");
    } else {
      while (c != ',' && c != '\r' && c != '\n' && c != END) {
        if (c == '"') fail("a quote inside a field that does not start with one");
        field += static_cast<char>(c);
        c = get();
      }
    }
    // A comma promises another field, so a row "a," has two, the second empty.
    if (c == ',') continue;
    if (c == '\r' && get() != '\n') fail("a carriage return without its line feed");
    return count;
  }
}

}  // namespace tolvek
