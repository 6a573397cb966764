// The printable catalogue: one self-contained HTML page (no script, nothing
// fetched from outside it) with the summary and its charts as inline SVG,
// then every record as a labelled table, written as it is made.
#pragma once

#include <cstdio>
#include <string>

#include "records/summary.h"

namespace tolvek {

class RecordList;

// Writes the page for the first `count` records of the list to out, under
// a title given as UTF-8 (a file name). Throws
// std::runtime_error when out cannot be written.
void write_html_report(const std::string& title, const Summary& summary, const RecordList& records, int32_t count,
                       std::FILE* out);

}  // namespace tolvek
