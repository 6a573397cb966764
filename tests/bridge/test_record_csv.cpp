// Collections out to CSV and back: byte-identical round trips, the header
// rules, and each refusal with nothing written.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "bridge/csv_export.h"
#include "bridge/csv_import.h"
#include "records/records_fixture.h"
#include "support/collection.h"

namespace tolvek::testing {
namespace {

// The 18 columns in the order of a record's lines. The numbers given to collection() are positions
// in this list, from 0 for Series to 17 for Notes 9.
const std::string HEADER =
    "Series,Year Issued,Mint,Grade,Description 1,Description 2,Market Value,Minimum Bid,Payment,"
    "Notes 1,Notes 2,Notes 3,Notes 4,Notes 5,Notes 6,Notes 7,Notes 8,Notes 9\r\n";

// A sample that cannot be opened gives an empty string, not an error, so a caller has to check the
// size.
std::string sample_collection() {
  std::ifstream in(TOLVEK_SAMPLE, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Calls export_csv() and import_csv() directly, on files in the fixture's directory, so a refusal
// arrives as an exception whose text can be compared.
class RecordCsv : public RecordsTest {
 protected:
  // The CSV that exporting the record file `name` writes.
  std::string exported(const std::string& name) {
    // Closed and freed when the export throws too.
    struct Memory {
      // data and size must stay ahead of file: members are initialized in this order, and
      // open_memstream() is given the addresses of both.
      char* data = nullptr;
      size_t size = 0;
      std::FILE* file = open_memstream(&data, &size);
      ~Memory() {
        // The stream goes first, since closing it may still write to the buffer that is then
        // freed.
        std::fclose(file);
        std::free(data);
      }
    } out;
    export_csv(path(name), out.file);
    // data and size are not up to date until the stream is flushed. The string returned is a copy,
    // made before the destructor frees the buffer.
    std::fflush(out.file);
    return std::string(out.data, out.size);
  }
  // Imports csv into the new file `name` and returns what it wrote.
  std::string imported(const std::string& csv, const std::string& name = "NEW.TXT") {
    // in.csv is written anew on each call, but the target must not exist yet, so a test that
    // imports twice has to give the second file another name.
    write_file("in.csv", csv);
    import_csv(path("in.csv"), path(name));
    return read_file(name);
  }
  std::string round_trip(const std::string& collection_bytes) {
    write_file("OLD.TXT", collection_bytes);
    return imported(exported("OLD.TXT"));
  }
  // The refusal of importing csv, with the directory checked to hold
  // nothing new, not even a temporary file.
  std::string refusal(const std::string& csv) {
    write_file("in.csv", csv);
    // Stays as it is when the import goes through, and then fails the comparison with the expected
    // message.
    std::string message = "no refusal";
    try {
      import_csv(path("in.csv"), path("NEW.TXT"));
    } catch (const std::runtime_error& error) {
      message = error.what();
    }
    // With one file left the order of the listing cannot matter; the space at the end is the one
    // names() puts after each name.
    EXPECT_EQ(names(), "in.csv ") << csv;
    const std::string prefix = path("in.csv") + ": ";
    // A message that does not begin with the CSV's path is returned whole, so the failed
    // comparison shows what it was about.
    return message.starts_with(prefix) ? message.substr(prefix.size()) : message;
  }
  // The order of a directory listing is unspecified, so a result with several names must not be
  // compared as text.
  std::string names() const {
    std::string listed;
    for (const auto& entry : std::filesystem::directory_iterator(path("."))) {
      listed += entry.path().filename().string() + " ";
    }
    return listed;
  }
};

TEST_F(RecordCsv, TheSampleComesBackByteForByte) {
  const std::string sample = sample_collection();
  // Without this a missing sample would pass: an empty file exports to the header alone, which
  // imports to an empty file again.
  ASSERT_GT(sample.size(), 1000u);
  EXPECT_EQ(round_trip(sample), sample);
}

// The third record is blank and lies between others, so it must survive as 18 empty lines. The
// last line of the second is exactly 65 characters, the longest allowed, and a field made of two
// quotes must not be taken for an empty quoted one.
TEST_F(RecordCsv, AccentsFractionsCommasQuotesAndFullLinesComeBackByteForByte) {
  const std::string full(65, 'W');
  const std::string bytes = collection({
      {{0, "Caf\x82 token"}, {1, "1909"}, {4, "\xAB cent"}, {10, "album 1, page 1"}},
      {{0, "The \"VDB\" cent"}, {5, "\"\""}, {8, ","}, {17, full}},
      {},
      {{3, " spaced "}, {6, "\x9C" "5"}, {16, "\x7F"}},
  });
  EXPECT_EQ(round_trip(bytes), bytes);
}

TEST_F(RecordCsv, ExportsOneRowPerRecordAsUtf8WithoutTheBlankRecordThatFollows) {
  write_file("OLD.TXT", collection({{{0, "Caf\x82, \"VDB\""}, {17, "\xAB"}}, {{1, "1914"}}}));
  // 18 fields take 17 commas, blank ones included. Two records give two rows and no third.
  EXPECT_EQ(exported("OLD.TXT"), HEADER +
                                     "\"Café, \"\"VDB\"\"\",,,,,,,,,,,,,,,,,½\r\n"
                                     ",1914,,,,,,,,,,,,,,,,\r\n");
}

TEST_F(RecordCsv, ExportsWhatTheRecordScreenWouldShow) {
  // No line end at the end, a line cut at 65 characters, an incomplete record.
  write_file("OLD.TXT", std::string(70, 'x') + "\r\nA\r\nB");
  // Of the 70 characters the first 65 are kept. B has no line end and still counts as the third
  // line, and the 15 lines that are missing become blank fields.
  EXPECT_EQ(exported("OLD.TXT"), HEADER + std::string(65, 'x') + ",A,B,,,,,,,,,,,,,,,\r\n");
  write_file("EMPTY.TXT", "");
  EXPECT_EQ(exported("EMPTY.TXT"), HEADER);
}

using RecordCsvAsUser = RecordCsv;

// Linux lets a directory be opened for reading, so the folder needs a check of its own and has a
// reason that is not a system error text.
TEST_F(RecordCsvAsUser, ExportRefusesAFileThatCannotBeRead) {
  std::filesystem::create_directory(path("folder"));
  const struct {
    std::string name, reason;
  } cases[] = {
      {"missing.txt", "No such file or directory"},
      {"folder", "not a regular file"},
  };
  for (const auto& c : cases) {
    try {
      exported(c.name);
      // Records the failure and goes on to the next case, where FAIL() would leave the test.
      ADD_FAILURE() << c.name;
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(std::string(error.what()), path(c.name) + ": cannot be read: " + c.reason);
    }
  }
}

TEST_F(RecordCsv, ColumnsComeInAnyOrderAndMissingOnesAreBlank) {
  EXPECT_EQ(imported("Notes 9,Series,Mint\r\nlast,first,D\r\n,,\r\n"),
            collection({{{0, "first"}, {2, "D"}, {17, "last"}}, {}}));
  EXPECT_EQ(imported("\xEF\xBB\xBFSeries\nLincoln", "MARKED.TXT"), collection({{{0, "Lincoln"}}}))
      << "the mark that spreadsheets put before UTF-8 is not part of the first name";
  // The mark has to go before the field is examined; otherwise the first field would start with
  // the mark, and its quote would be refused as one inside an unquoted field.
  EXPECT_EQ(imported("\xEF\xBB\xBF\"Series\",\"Mint\"\n\"Lincoln\",\"D\"\n", "QUOTED.TXT"),
            collection({{{0, "Lincoln"}, {2, "D"}}}))
      << "nor when a spreadsheet quotes every field";
}

TEST_F(RecordCsv, AHeaderAloneMakesAnEmptyFile) {
  EXPECT_EQ(imported(HEADER), "");
}

// Column names must match exactly, so series is unknown. A blank line is a row of one field, which
// does not fit a header of two. Length is counted in characters: 64 letters and éé make 66, though
// they are 68 bytes of UTF-8. In a quoted unknown column name the escape character is shown as ?,
// so the message cannot send control sequences to the terminal.
TEST_F(RecordCsv, ImportRefusesWhatARecordFileCannotHoldAndWritesNothing) {
  const struct {
    std::string csv, message;
  } cases[] = {
      {"", "empty; a header row must name the columns"},
      {"Series,Colour\r\n", "row 1, column 2: unknown column \"Colour\""},
      {"Series,series\r\n", "row 1, column 2: unknown column \"series\""},
      {"Notes 1,Mint,Notes 1\r\n", "row 1, column 3: column \"Notes 1\" appears twice"},
      {"Series,Mint\r\nA,D\r\nB\r\n", "row 3: the header has 2 fields, this row 1"},
      {"Series,Mint\r\nA,D,\r\n", "row 2: the header has 2 fields, this row 3"},
      {"Series,Mint\r\nA,D\r\n\r\n", "row 3: the header has 2 fields, this row 1"},
      {"Series,Market Value\r\nA,50 €\r\n", "row 2, column 2 (Market Value): \"€\" (U+20AC) has no code page 437 glyph"},
      {"Mint,Notes 2\r\nD,\"two\r\nlines\"\r\n", "row 2, column 2 (Notes 2): control character U+000D"},
      {"Grade\r\nVF\tEF\r\n", "row 2, column 1 (Grade): control character U+0009"},
      {"Grade\r\n\xE9t\xE9\r\n", "row 2, column 1 (Grade): not valid UTF-8"},
      {"Series,Notes 9\r\nA," + std::string(66, 'y') + "\r\n",
       "row 2, column 2 (Notes 9): 66 characters; a record line holds at most 65"},
      {"Series\r\n" + std::string(64, 'y') + "éé\r\n",
       "row 2, column 1 (Series): 66 characters; a record line holds at most 65"},
      {"Series\r\n\"open\r\n", "row 2: a quoted field is not closed"},
      {"Series,Mint\r\nA,\x1b[2J\r\n", "row 2, column 2 (Mint): control character U+001B"},
      {"Series,\x1b[2J\r\n", "row 1, column 2: unknown column \"?[2J\""},
  };
  for (const auto& c : cases) EXPECT_EQ(refusal(c.csv), c.message) << c.csv;
}

TEST_F(RecordCsv, ImportNeverReplacesAnExistingFile) {
  write_file("in.csv", "Series\r\nA\r\n");
  write_file("NEW.TXT", "old");
  // A link to nothing: a test for existence that follows links would call the name free, but the
  // import must treat it as taken.
  ASSERT_EQ(::symlink("nowhere", path("LINK.TXT").c_str()), 0);
  for (const std::string name : {"NEW.TXT", "LINK.TXT"}) {
    try {
      import_csv(path("in.csv"), path(name));
      ADD_FAILURE() << name;
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(std::string(error.what()), path(name) + ": already exists; an import never replaces a file");
    }
  }
  EXPECT_EQ(read_file("NEW.TXT"), "old");
  // Nothing was written through the link either.
  EXPECT_FALSE(std::filesystem::exists(path("nowhere")));
  // Compares lengths because the order of the names is not fixed; a leftover temporary file would
  // make the listing longer.
  EXPECT_EQ(names().size(), std::string("in.csv NEW.TXT LINK.TXT ").size());
}

}  // namespace
}  // namespace tolvek::testing
