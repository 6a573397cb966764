// The program with --summary and --report: what it prints for the sample,
// how it fails, and that a hostile record stays text in the report.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/collection.h"
#include "support/program_run.h"
#include "support/working_directory.h"

namespace tolvek::testing {
namespace {

class SummaryProgram : public ::testing::Test {
 protected:
  // LC_ALL outranks LANG and the other LC_ variables, so the expected text does not depend on the
  // locale of whoever runs the tests.
  void SetUp() override { setenv("LC_ALL", "C", 1); }
  void TearDown() override { unsetenv("LC_ALL"); }
  ProgramOutcome run(const std::string& arguments) { return run_program(directory_, arguments); }

  WorkingDirectory directory_;
};

// The means are rounded to two places: 24,921 / 31 = 803.903 gives 803.90, and 21,619 / 31 =
// 697.387 gives 697.39. In each block the amounts, the blanks and the entries that are not amounts
// add up to the 31 records.
TEST_F(SummaryProgram, SummarizesTheSampleAsPlainText) {
  const ProgramOutcome summary = run(std::string("--summary '") + TOLVEK_SAMPLE + "'");
  EXPECT_EQ(summary.status, 0);
  EXPECT_EQ(summary.err, "");
  const std::string head =
      "Records: 31\n"
      "\n"
      "Market Value    Amounts         Total          Mean        Lowest       Highest\n"
      "  (none)             31     24,921.00        803.90         18.00      6,200.00\n"
      "  Blank: 0   Not an amount: 0\n"
      "\n"
      "Minimum Bid     Amounts         Total          Mean        Lowest       Highest\n"
      "  (none)             31     21,619.00        697.39         14.00      5,500.00\n"
      "  Blank: 0   Not an amount: 0\n"
      "\n"
      "Payment         Amounts         Total          Mean        Lowest       Highest\n"
      "  none\n"
      "  Blank: 0   Not an amount: 31\n"
      "\n"
      "By Series\n"
      "  Morgan Dollar          ########################### 3\n";
  // Only the beginning is compared, spacing included, so the rest of the series list may change
  // without touching this test.
  EXPECT_EQ(summary.out.substr(0, head.size()), head);
  // The bar for 13 records is 52 marks, four to a record. The heading is part of the search, so P
  // must be the first mint listed.
  EXPECT_NE(summary.out.find("\nBy Mint\n  P                      " + std::string(52, '#') + " 13\n"),
            std::string::npos)
      << summary.out;
  // No count follows the marks in the search text, so a bar of ten or more passes.
  EXPECT_NE(summary.out.find("\n  1970s                  ##########"), std::string::npos) << summary.out;
  EXPECT_FALSE(directory_.exists("TOLVEK.QOB"));
  EXPECT_FALSE(directory_.exists("QOVIEW.QOB"));
}

// A file that cannot be read gives status 1 and the words of the export; a wrong number of
// arguments gives 2 and the usage line of the option that was used.
TEST_F(SummaryProgram, FailsAsTheExportDoes) {
  const struct {
    std::string arguments, error;
    int status;
  } cases[] = {
      {"--summary missing.txt", "tolvek: missing.txt: cannot be read: No such file or directory\n", 1},
      {"--report missing.txt", "tolvek: missing.txt: cannot be read: No such file or directory\n", 1},
      {"--summary", "tolvek: usage: tolvek --summary FILE\n", 2},
      {"--report a b", "tolvek: usage: tolvek --report FILE > CATALOGUE.html\n", 2},
  };
  for (const auto& c : cases) {
    const ProgramOutcome failed = run(c.arguments);
    EXPECT_EQ(failed.status, c.status) << c.arguments;
    EXPECT_EQ(failed.out, "") << c.arguments;
    EXPECT_EQ(failed.err, c.error) << c.arguments;
  }
}

TEST_F(SummaryProgram, ReportShowsEveryRecordAsEscapedTextInOneSelfContainedPage) {
  // \x82 is e acute in code page 437.
  directory_.write_file("C.TXT",
                        "<script>alert('x')</script>\r\n1921\r\nS\r\nVF-20\r\nTom & \"Jerry\"\r\n\r\n$40\r\n\r\n\r\n"
                        "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n"
                        "Caf\x82 Dollar\r\n1922\r\n");
  // The first record fills all 18 lines, with $40 as its Market Value; the second stops after two
  // and must still be shown as a record.
  const ProgramOutcome report = run("--report C.TXT");
  EXPECT_EQ(report.status, 0);
  EXPECT_EQ(report.err, "");
  const std::string& page = report.out;
  EXPECT_TRUE(page.starts_with("<!DOCTYPE html>")) << page.substr(0, 200);
  EXPECT_TRUE(page.ends_with("</html>\n"));
  // The closing bracket is left out of the search so that a tag with attributes is found too. The
  // record's own text does not match, since its bracket is escaped.
  EXPECT_EQ(page.find("<script"), std::string::npos);
  // The search covers the whole page, record text included, so the records written above must not
  // contain these words. Looking for http rules out even a namespace address.
  for (const char* outside : {"src=", "href=", "url(", "@import", "http"}) {
    EXPECT_EQ(page.find(outside), std::string::npos) << outside;
  }
  // Angle brackets and apostrophes become entities; the next check does the same for the ampersand
  // and double quotes, and shows that the ampersands of the entities are not escaped again.
  EXPECT_NE(page.find("<td>&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;</td>"), std::string::npos);
  EXPECT_NE(page.find("<td>Tom &amp; &quot;Jerry&quot;</td>"), std::string::npos);
  // Byte 82 of the record file leaves as the two UTF-8 bytes C3 A9.
  EXPECT_NE(page.find("<td>Caf\xC3\xA9 Dollar</td>"), std::string::npos);
  EXPECT_NE(page.find("<caption>Record 2</caption>"), std::string::npos);
  // The two records must not be followed by a blank third.
  EXPECT_EQ(page.find("<caption>Record 3</caption>"), std::string::npos);
  // The blank one is the second record's Market Value, which its two lines do not reach.
  EXPECT_NE(page.find("<p>Blank: 1 &middot; Not an amount: 0</p>"), std::string::npos);
  // The amounts are grouped by the sign before them: one amount with $, coming to 40.00.
  EXPECT_NE(page.find("<td>$</td><td>1</td><td>40.00</td>"), std::string::npos);
}

TEST_F(SummaryProgram, ReportAndSummaryWriteCountsWithACommaEveryThreeDigits) {
  // 1,234 records without a mint, a year or any amount.
  directory_.write_file("C.TXT", numbered_collection(1234));
  const std::string page = run("--report C.TXT").out;
  EXPECT_NE(page.find("<p>Records: 1,234</p>"), std::string::npos);
  // All 1,234 records count as blank and none as wrong, so an absent amount is kept apart from
  // text that is not an amount.
  EXPECT_NE(page.find("<p>Blank: 1,234 &middot; Not an amount: 0</p>"), std::string::npos);
  EXPECT_NE(page.find(">1,234</text>"), std::string::npos);  // the bar of the blank mint
  // The same file goes through the text form, which must group its digits in the same way as the
  // page.
  const std::string text = run("--summary C.TXT").out;
  EXPECT_NE(text.find("Records: 1,234\n"), std::string::npos) << text;
  EXPECT_NE(text.find("  Blank: 1,234   Not an amount: 0\n"), std::string::npos) << text;
}

}  // namespace
}  // namespace tolvek::testing
