// The CSV names of a record's fields, in field order: unique, unlike the
// labels on the record screen.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace tolvek {

inline constexpr std::array<std::string_view, 18> RECORD_COLUMNS = {
    "Series",      "Year Issued", "Mint",    "Grade",   "Description 1", "Description 2",
    "Market Value", "Minimum Bid", "Payment", "Notes 1", "Notes 2",       "Notes 3",
    "Notes 4",     "Notes 5",     "Notes 6", "Notes 7", "Notes 8",       "Notes 9",
};

// The most characters a line of a record file holds, as the loader reads it.
inline constexpr size_t RECORD_LINE_MAX = 65;

}  // namespace tolvek
