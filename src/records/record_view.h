// The records as the list shows them: positions into the record list, never
// copies, filtered by a text and put in the order of one of their lines.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace tolvek {

class RecordList;

// The lower-case form of a letter of code page 437 that has both cases
// (A-Z and the pairs of accented letters); any other byte as it is.
uint8_t fold_case(uint8_t byte);

// Whether text holds pattern, letter case ignored; pattern is folded already.
bool holds_folded(std::string_view text, std::string_view folded_pattern);

// Those of the positions whose records hold filter in lines 0 to
// field_count - 1, letter case ignored, in the order given. An empty filter
// keeps them all.
std::vector<uint32_t> filter_positions(const RecordList& records, std::span<const uint32_t> positions,
                                       int field_count, std::string_view filter);

// Line `line` of the record at `position` as the list shows and orders it:
// without the line end.
std::string_view listed_line(const RecordList& records, uint32_t position, int line);

// Whether line `line` is ordered as a number: the year and the amounts.
bool orders_as_number(int line);

// Puts the positions in the order of line `line` of their records: by number
// or alphabetically (letter case ignored), ascending or descending; equal
// values keep the order the positions had, and blank values (and, by
// number, those that are no number) go last. While it works it holds twelve
// bytes a record, given back when it returns, and four more when the
// positions are not 0 to size - 1 in that order.
void order_positions(const RecordList& records, std::vector<uint32_t>& positions, int line, bool descending);

// Puts the records of the list in `order` (the positions of all records but
// the blank slot at the end, each once), the slot staying last, as one
// change of the collection. Throws MemoryFull when the slot cannot be made
// again.
void apply_list_order(const std::vector<uint32_t>& order);

}  // namespace tolvek
