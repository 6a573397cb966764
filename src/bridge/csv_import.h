// A new record file made from CSV: the header row names the columns, in any
// order; a field without a column is blank.
#pragma once

#include <string>

namespace tolvek {

// Writes the record file new_path from the CSV file csv_path, all at once
// or not at all; an existing new_path is never replaced. Throws
// std::runtime_error saying what stopped it and where.
void import_csv(const std::string& csv_path, const std::string& new_path);

}  // namespace tolvek
