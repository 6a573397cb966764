// CSV fields as they are written and rows as they are read, strictly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/csv_format.h"
#include "support/working_directory.h"

namespace tolvek::testing {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Spaces at the ends do not call for quotes. A quote inside is doubled, so a field of one quote is
// written as four: the opening one, two for the character, the closing one.
TEST(CsvField, IsQuotedOnlyWhenItHoldsACommaAQuoteOrALineBreak) {
  const struct {
    std::string field, written;
  } cases[] = {
      {"", ""},
      {"plain text", "plain text"},
      {" spaces kept ", " spaces kept "},
      {"album 1, page 1", "\"album 1, page 1\""},
      {"the \"VDB\" cent", "\"the \"\"VDB\"\" cent\""},
      {"\"", "\"\"\"\""},
      {"two\nlines", "\"two\nlines\""},
      {"cr\r", "\"cr\r\""},
  };
  for (const auto& c : cases) {
    // The row already holds a field and its comma: append_csv_field() must add to it, and putting
    // in separators is left to the caller.
    std::string row = "x,";
    append_csv_field(c.field, row);
    EXPECT_EQ(row, "x," + c.written) << c.field;
  }
}

class CsvReading : public ::testing::Test {
 protected:
  // Writes bytes to in.csv and collects its rows until read_row() returns 0. An empty line counts
  // as one blank field, so 0 cannot be mistaken for a row.
  Rows read(const std::string& bytes) {
    directory_.write_file("in.csv", bytes);
    CsvReader csv(directory_.path("in.csv"));
    Rows rows;
    std::vector<std::string> fields;
    while (const size_t count = csv.read_row(fields)) {
      // The vector is reused from row to row and may be longer than this row, so the count, not
      // its size, says how many fields to take.
      rows.emplace_back(fields.begin(), fields.begin() + static_cast<std::ptrdiff_t>(count));
      // row() counts from 1 and names the row just read, which is what the error messages rely on.
      EXPECT_EQ(csv.row(), static_cast<int64_t>(rows.size()));
    }
    return rows;
  }
  // The message of the error that reading all of bytes throws, without the file name.
  std::string error_reading(const std::string& bytes) {
    // Rows read before the error are dropped; input that reads to the end gives "no error", which
    // matches none of the expected messages.
    try {
      read(bytes);
    } catch (const std::runtime_error& error) {
      const std::string prefix = directory_.path("in.csv") + ": ";
      const std::string what = error.what();
      EXPECT_TRUE(what.starts_with(prefix)) << what;
      return what.substr(prefix.size());
    }
    return "no error";
  }

  WorkingDirectory directory_;
};

// A last row without a line end still counts, while a file that is empty or holds a byte order
// mark alone has no rows. A mark at the start of a later row is kept as data.
TEST_F(CsvReading, SplitsRowsAndFields) {
  const struct {
    std::string bytes;
    Rows rows;
  } cases[] = {
      {"", {}},
      {"a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
      {"a,b\nc,d\n", {{"a", "b"}, {"c", "d"}}},
      {"a,b\r\nc,d", {{"a", "b"}, {"c", "d"}}},
      {"a,\r\n,\r\n", {{"a", ""}, {"", ""}}},
      {"\r\n", {{""}}},
      {"\"a,b\",\"say \"\"hi\"\"\"\r\n", {{"a,b", "say \"hi\""}}},
      {"\"\",\"\"\"\"", {{"", "\""}}},
      {"\"two\r\nlines\",x\r\n", {{"two\r\nlines", "x"}}},
      {" a , b \r\n", {{" a ", " b "}}},
      // A spreadsheet's byte order mark, before a quoted field too; only at the start.
      {"\xEF\xBB\xBF\"a,b\",c\r\n", {{"a,b", "c"}}},
      {"\xEF\xBB\xBF", {}},
      {"a\r\n\xEF\xBB\xBF" "b", {{"a"}, {"\xEF\xBB\xBF" "b"}}},
  };
  for (const auto& c : cases) EXPECT_EQ(read(c.bytes), c.rows) << c.bytes;
}

// The number is that of the row at fault, so a good first row makes it 2. Even a space between a
// closing quote and the comma is refused, and so is a carriage return that ends the file.
TEST_F(CsvReading, RefusesWhatIsNotWellFormed) {
  const struct {
    std::string bytes, error;
  } cases[] = {
      {"a,b\r\nc\"d,e\r\n", "row 2: a quote inside a field that does not start with one"},
      {"\"a\"b,c\r\n", "row 1: text after a closing quote"},
      {"\"a\" ,c\r\n", "row 1: text after a closing quote"},
      {"a,b\r\n\"c,d\r\n", "row 2: a quoted field is not closed"},
      {"a\rb\r\n", "row 1: a carriage return without its line feed"},
      {"a,b\r", "row 1: a carriage return without its line feed"},
  };
  for (const auto& c : cases) EXPECT_EQ(error_reading(c.bytes), c.error) << c.bytes;
}

// The first field is 3 << 20 = 3,145,728 characters. The short row after it shows that the reader
// still stands at the right place once the long one is done.
TEST_F(CsvReading, ReadsRowsLongerThanItsBuffer) {
  const std::string field(3 << 20, 'x');
  EXPECT_EQ(read("\"" + field + "\",y\r\nz,w"), (Rows{{field, "y"}, {"z", "w"}}));
}

// The constructor itself must throw, before any row is asked for.
TEST(CsvReader, NamesAFileThatCannotBeOpened) {
  WorkingDirectory directory;
  const std::string path = directory.path("missing.csv");
  try {
    CsvReader csv(path);
    FAIL() << "opened";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()), path + ": No such file or directory");
  }
}

}  // namespace
}  // namespace tolvek::testing
