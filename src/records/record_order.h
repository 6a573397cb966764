// Where a new record goes in each sort_mode, and loading in that order at
// n log n cost.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "records/record_list.h"
#include "records/record_text.h"

namespace tolvek {

enum class SortKey { NONE, NUMERIC, ALPHANUMERIC };

struct SortOrder {
  bool append;  // at the tail, whatever the keys
  SortKey key;
  bool descending;
  bool new_before_equal;  // else after the records with an equal key
};

SortOrder sort_order(int16_t sort_mode);

// A key read as a decimal number: blanks and tabs skipped, one optional
// sign, then digits; no digits give 0. Beyond 32 bits it saturates.
int32_t key_value(std::string_view key);

// Whether a new record with key `added` goes on past a record with key `met`.
bool goes_past(const SortOrder& order, std::string_view met, std::string_view added);

// Loading into an empty list in a sort order: the records are gathered as
// they come and put in the list at the end, exactly where inserting them
// one by one would have placed them. The list must be empty at the start.
class OrderedLoad {
 public:
  OrderedLoad(RecordList& list, int16_t sort_mode, int sort_field);

  // Takes a record. Throws std::bad_alloc, and then nothing changed.
  void add(RecordText record);
  // Puts the records taken so far in the list, in order. Allocates nothing,
  // so that it can run after memory has run out.
  void finish();

 private:
  struct Entry {
    uint64_t primary;  // the key, or 8 of its bytes, as an ascending number
    RecordText record;
    uint32_t position;  // in the file
    uint8_t key_length;
  };

  uint64_t chunk(const Entry& entry, size_t offset) const;
  void sort_run(Entry* first, Entry* last, size_t offset);

  RecordList& list_;
  SortOrder order_;
  int sort_field_;
  std::vector<Entry> entries_;
};

}  // namespace tolvek
