// A collection written out as CSV: a header row of the column names, then
// one row per record in file order, text as UTF-8.
#pragma once

#include <cstdio>
#include <string>

namespace tolvek {

// Loads the record file at path as the record screen would (a console must
// be attached) and writes its records to out. Throws std::runtime_error
// when path cannot be read or out cannot be written.
void export_csv(const std::string& path, std::FILE* out);

}  // namespace tolvek
