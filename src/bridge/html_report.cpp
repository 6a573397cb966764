/*
 * Writes the catalogue as one HTML page: head and title, then the summary with its amount tables
 * and bar charts, then a table for each record. Everything passes through a Page, which gathers
 * the text and sends it to the output in large pieces, so a long collection is not held in memory
 * as HTML. Data from records has to enter through Page::text, which converts and escapes it, while
 * the stream operator adds markup as it stands.
 */
#include "bridge/html_report.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "bridge/cp437_text.h"
#include "bridge/record_columns.h"
#include "records/record_list.h"
#include "records/record_text.h"
#include "records/summary_text.h"
#include "screen/fit_text.h"
#include "screen/number_text.h"

namespace tolvek {

namespace {

constexpr size_t CHUNK = 1 << 20;
constexpr int CHART_LABEL_WIDTH = 200;
constexpr int CHART_BAR_WIDTH = 420;
constexpr int CHART_ROW_HEIGHT = 18;
// The characters of a chart's label that fit beside its bar.
constexpr int CHART_LABEL_CHARACTERS = 28;

// A record is never split across pages; the records start on a page of
// their own, after the summary.
constexpr std::string_view PAGE_HEAD = R"(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width">
<style>
body { font-family: sans-serif; font-size: 11pt; margin: 2em; color: #000; background: #fff; }
h1 { font-size: 16pt; } h2 { font-size: 13pt; margin-top: 1.5em; }
table.amounts { border-collapse: collapse; margin-bottom: 0.5em; }
table.amounts th, table.amounts td { padding: 2px 10px; text-align: right; }
table.amounts th:first-child, table.amounts td:first-child { text-align: left; }
h3 { break-after: avoid; page-break-after: avoid; }
svg { display: block; margin-bottom: 1em; break-inside: avoid; page-break-inside: avoid; }
svg text { font: 10pt sans-serif; }
svg rect { fill: #36c; }
#records { break-before: page; page-break-before: always; }
table.record { border-collapse: collapse; width: 100%; margin-bottom: 1em; break-inside: avoid; page-break-inside: avoid; }
table.record caption { text-align: left; font-weight: bold; padding: 2px 0; }
table.record th { text-align: left; font-weight: normal; width: 9em; background: #eee; padding: 1px 6px; }
table.record td { padding: 1px 6px; border-bottom: 1px solid #ddd; white-space: pre-wrap; }
@media print { body { margin: 0; } }
</style>
)";

// Collects markup and writes it out in chunks. Nothing is written on destruction, so the user must
// call flush at the end or lose the remainder.
class Page {
 public:
  // The spare quarter is room for what is added between two checks of the size.
  explicit Page(std::FILE* out) : out_(out) { text_.reserve(CHUNK + CHUNK / 4); }

  // Adds the text unescaped, so it is only for fixed markup, numbers and names from the program's
  // own tables.
  Page& operator<<(std::string_view markup) {
    text_ += markup;
    return *this;
  }
  // Record text (code page 437) as escaped UTF-8.
  Page& text(std::string_view bytes) {
    // A member, so that its room is reused from one field to the next.
    utf8_.clear();
    append_cp437_as_utf8(bytes, utf8_);
    return escaped(utf8_);
  }
  Page& escaped(std::string_view utf8) {
    for (const char c : utf8) {
      // Working byte by byte is sound in UTF-8, since the bytes of a multibyte character are all
      // 0x80 or above and cannot equal one of these marks. Escaping both kinds of quote makes the
      // result fit for attribute values as well.
      switch (c) {
        case '&': text_ += "&amp;"; break;
        case '<': text_ += "&lt;"; break;
        case '>': text_ += "&gt;"; break;
        case '"': text_ += "&quot;"; break;
        case '\'': text_ += "&#39;"; break;
        default: text_ += c;
      }
    }
    return *this;
  }
  void flush_when_full() {
    if (text_.size() >= CHUNK) flush();
  }
  void flush() {
    if (std::fwrite(text_.data(), 1, text_.size(), out_) != text_.size()) {
      throw std::runtime_error(std::string("cannot write the report: ") + std::strerror(errno));
    }
    text_.clear();
  }

 private:
  std::FILE* out_;
  std::string text_;
  std::string utf8_;
};

void write_amounts(Page& page, std::string_view name, const AmountLine& amounts) {
  page << "<h3>" << name << "</h3>\n<table class=\"amounts\">\n"
       << "<tr><th>Currency</th><th>Amounts</th><th>Total</th><th>Mean</th><th>Lowest</th><th>Highest</th></tr>\n";
  if (amounts.by_currency.empty()) page << "<tr><td colspan=\"6\">none</td></tr>\n";
  for (const AmountTotals& totals : amounts.by_currency) {
    page << "<tr><td>";
    // An amount without a currency has an empty text here, which would leave the cell blank.
    if (totals.currency.empty()) {
      page << "(none)";
    } else {
      page.text(totals.currency);
    }
    // The mean depends on the total, so an overflow spoils both, while the count, the lowest and
    // the highest are still shown.
    page << "</td><td>" << grouped(static_cast<uint64_t>(totals.count)) << "</td><td>"
         << (totals.overflow ? "too large" : format_hundredths(totals.total)) << "</td><td>"
         << (totals.overflow ? "too large" : format_hundredths(totals.mean())) << "</td><td>"
         << format_hundredths(totals.lowest) << "</td><td>" << format_hundredths(totals.highest) << "</td></tr>\n";
  }
  // These two counts cover the whole field and are not split by currency.
  page << "</table>\n<p>Blank: " << grouped(static_cast<uint64_t>(amounts.blank))
       << " &middot; Not an amount: " << grouped(static_cast<uint64_t>(amounts.unreadable)) << "</p>\n";
}

void write_chart(Page& page, std::string_view title, const std::vector<Tally>& tallies) {
  page << "<h3>" << title << "</h3>\n";
  // Without tallies the drawing would have no bars, so a word takes its place.
  if (tallies.empty()) {
    page << "<p>none</p>\n";
    return;
  }
  // Starting at 1 keeps the division below from dividing by zero when all counts are zero.
  int64_t most = 1;
  for (const Tally& tally : tallies) most = std::max(most, tally.count);
  // Three tallies give 3 * 18 + 4 = 58: a row each, and a margin of 2 above and below.
  const int height = static_cast<int>(tallies.size()) * CHART_ROW_HEIGHT + 4;
  // The last 80 units hold the count written after the longest bar.
  const int width = CHART_LABEL_WIDTH + CHART_BAR_WIDTH + 80;
  page << "<svg width=\"" << std::to_string(width) << "\" height=\""
       << std::to_string(height) << "\" role=\"img\">\n";
  int y = 2;
  for (const Tally& tally : tallies) {
    // Scaled so that the largest tally fills the full 420: with a largest count of 50, a count of
    // 10 gives 10 * 420 / 50 = 84. The division rounds down, so 1 of 1000 would give 0 and is
    // raised to 1 to stay visible.
    const int64_t bar = std::max<int64_t>(1, tally.count * CHART_BAR_WIDTH / most);
    // In the first row y is 2, so the text stands on 15 and the bar runs from 4 to 17, which sets
    // them side by side.
    const std::string baseline = std::to_string(y + CHART_ROW_HEIGHT - 5);
    page << "<text x=\"0\" y=\"" << baseline << "\">";
    page.text(fit_text(tally.label, CHART_LABEL_CHARACTERS));
    page << "</text><rect x=\"" << std::to_string(CHART_LABEL_WIDTH) << "\" y=\"" << std::to_string(y + 2)
         << "\" width=\"" << std::to_string(bar) << "\" height=\"" << std::to_string(CHART_ROW_HEIGHT - 5)
         << "\"/><text x=\"" << std::to_string(CHART_LABEL_WIDTH + bar + 6) << "\" y=\"" << baseline << "\">"
         << grouped(static_cast<uint64_t>(tally.count)) << "</text>\n";
    y += CHART_ROW_HEIGHT;
  }
  page << "</svg>\n";
}

void write_summary(Page& page, const Summary& summary) {
  page << "<section id=\"summary\">\n<h2>Summary</h2>\n<p>Records: " << grouped(static_cast<uint64_t>(summary.records))
       << "</p>\n";
  // The names and the summary's amounts are matched by index, so they must keep the same order.
  for (size_t k = 0; k < AMOUNT_LINES.size(); ++k) write_amounts(page, AMOUNT_NAMES[k], summary.amounts[k]);
  write_chart(page, "By Series", summary.series);
  write_chart(page, "By Mint", summary.mints);
  write_chart(page, "By Grade", summary.grades);
  write_chart(page, "By decade of Year Issued", summary.decades);
  page << "</section>\n";
}

// Takes the count from the caller instead of asking the list, because a loaded list can also hold
// a blank record that is not the file's.
void write_records(Page& page, const RecordList& records, int32_t count) {
  page << "<section id=\"records\">\n<h2>Records</h2>\n";
  std::array<std::string_view, RECORD_COLUMNS.size()> lines;
  for (int32_t r = 0; r < count; ++r) {
    // Refills the same array of views for each record; they are used up before the next round.
    records.lines_view(r, lines);
    page << "<table class=\"record\"><caption>Record " << std::to_string(r + 1) << "</caption>\n";
    for (size_t k = 0; k < lines.size(); ++k) {
      page << "<tr><th>" << RECORD_COLUMNS[k] << "</th><td>";
      page.text(without_line_end(lines[k]));
      page << "</td></tr>\n";
    }
    page << "</table>\n";
    // Checked once per record, so the buffer exceeds the chunk size by at most the record just
    // added, the summary aside.
    page.flush_when_full();
  }
  page << "</section>\n";
}

}  // namespace

void write_html_report(const std::string& title, const Summary& summary, const RecordList& records, int32_t count,
                       std::FILE* out) {
  Page page(out);
  page << PAGE_HEAD << "<title>Catalogue of ";
  // The title is UTF-8 already; text would convert it a second time as code page 437 and garble
  // its accented letters.
  page.escaped(title);
  page << "</title>\n</head>\n<body>\n<h1>Catalogue of ";
  page.escaped(title);
  page << "</h1>\n";
  write_summary(page, summary);
  write_records(page, records, count);
  page << "</body>\n</html>\n";
  // Sends the remainder, which for a small collection is the whole page.
  page.flush();
  // Errors held back by the stream's own buffering come out here, before the caller can report
  // success.
  if (std::fflush(out) != 0) {
    throw std::runtime_error(std::string("cannot write the report: ") + std::strerror(errno));
  }
}

}  // namespace tolvek
