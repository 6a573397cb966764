#include "records/record_sort.h"

#include <unistd.h>

#include <exception>
#include <new>
#include <optional>
#include <string>
#include <thread>

#include "dialog/menu.h"
#include "dialog/message_table.h"
#include "dialog/status_line.h"
#include "os/dos_text_file.h"
#include "os/fatal_signal.h"
#include "records/clear_confirmation.h"
#include "records/memory_sort.h"
#include "records/record_file.h"
#include "records/record_history.h"
#include "records/record_list.h"

namespace tolvek {

namespace {

constexpr const char* SORT_FILE = "DIDUVI.TMP";
constexpr int SORT_CHOICES = 4;

// Puts the ordering settings back however the sort ends.
class SortSettingsRestorer {
 public:
  SortSettingsRestorer() = default;
  ~SortSettingsRestorer() {
    record_store().sort_field = 0;
    record_store().sort_mode = SORT_APPEND;
  }
  SortSettingsRestorer(const SortSettingsRestorer&) = delete;
  SortSettingsRestorer& operator=(const SortSettingsRestorer&) = delete;
};

}  // namespace

SortResult sort_records() {
  if (no_records_to_save()) return SortResult::no_records;
  show_status(HINT_ESC_UTILITIES, MessageId::sorting_options_menu);
  const int item = run_menu(MENU_SORT);
  if (item < 0 || item >= SORT_CHOICES) return SortResult::declined;
  return sort_records_by(static_cast<int16_t>(item));
}

SortResult sort_records_by(int16_t sort_mode) {
  const SortSettingsRestorer restorer;
  record_store().sort_mode = sort_mode;
  RecordList& list = record_store().records;
  const int field_count = record_field_count();
  const int32_t count = list.saved_count(field_count);
  // When the file brings every record back as it is, the reload's order is
  // worked out in memory while the file is written (which then leaves the
  // records alone).
  const bool in_memory = count > 0 && !saves_padded() &&
                         reloads_unchanged(list, count, field_count, record_read_width(field_count));
  if (in_memory && !record_history().sort_fits(static_cast<size_t>(count))) {
    show_status_message(MessageId::cannot_be_undone);
  }
  std::optional<ScratchArray<uint32_t>> order;
  {
    // Deleting a large file takes a while: it goes on while the new one is
    // made, and is over before the new one takes its name.
    std::jthread remover;
    try {
      remover = std::jthread([] { ::unlink(SORT_FILE); });
    } catch (const std::exception&) {  // no thread to be had
      ::unlink(SORT_FILE);
    }
    const auto removed = [&remover] {
      if (remover.joinable()) remover.join();
    };
    std::jthread orderer;
    if (in_memory) {
      orderer = std::jthread([&] {
        try {
          order = reload_order(list, count, sort_mode, record_store().sort_field);
        } catch (const std::bad_alloc&) {
          order.reset();
        }
      });
    }
    const SaveResult saved = save_scratch_records(SORT_FILE, removed);
    if (saved != SaveResult::saved) return saved == SaveResult::memory_full ? SortResult::memory_full : SortResult::write_error;
  }
  // Memory is cleared only once the file is known to come back whole.
  if (!reads_back_whole(SORT_FILE)) return SortResult::read_error;
  if (in_memory && !order) return SortResult::memory_full;  // the records as they were
  // The scratch file is the program's own: its load says nothing of the
  // collection's file.
  const std::string cut = record_store().cut_collection;
  const CollectionOnDisk on_disk = record_store().on_disk;
  if (order) {
    if (!confirm_clear_records()) return SortResult::declined;
    record_history().note_sort(*order);
    list.permute(*order);
    // As the reload adds it after the file's records.
    insert_blank_record();
  } else if (!clear_records()) {
    return SortResult::declined;
  }
  {
    // A rescue of a list half filled again from the file would lose the rest.
    const RecordsInMotion refilling;
    if (!order) load_records(SORT_FILE);
    record_store().cut_collection = cut;
    record_store().on_disk = on_disk;
    list.mark_changed();
  }
  return SortResult::sorted;
}

}  // namespace tolvek
