#include <unistd.h>

#include <exception>
#include <new>
#include <optional>
#include <string>
#include <thread>

#include "dialog/menu.h"
#include "dialog/status_line.h"
#include "os/control_codes.h"
#include "os/dos_text_file.h"
#include "os/fatal_signal.h"
#include "records/clear_confirmation.h"
#include "records/memory_sort.h"
#include "records/record_file.h"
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
    record_store.sort_field = 0;
    record_store.sort_mode = SORT_APPEND;
  }
  SortSettingsRestorer(const SortSettingsRestorer&) = delete;
  SortSettingsRestorer& operator=(const SortSettingsRestorer&) = delete;
};

}  // namespace

void sort_records() {
  if (no_records_to_save()) go_to(Destination::main_menu, MessageId::no_record_loaded);
  show_status(HINT_ESC_UTILITIES, MessageId::sorting_options_menu);
  const int item = run_menu(MENU_SORT);
  if (item < 0 || item >= SORT_CHOICES) go_to(Destination::main_menu);
  sort_records_by(static_cast<int16_t>(item));
}

void sort_records_by(int16_t sort_mode) {
  const SortSettingsRestorer restorer;
  record_store.sort_mode = sort_mode;
  RecordList& list = record_store.records;
  const int field_count = record_field_count();
  const int32_t count = list.saved_count(field_count);
  // When the file brings every record back as it is, the reload's order is
  // worked out in memory while the file is written (which then leaves the
  // records alone).
  const bool in_memory = count > 0 && !saves_padded() &&
                         reloads_unchanged(list, count, field_count, record_read_width(field_count));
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
          order = reload_order(list, count, sort_mode, record_store.sort_field);
        } catch (const std::bad_alloc&) {
          order.reset();
        }
      });
    }
    const SaveResult saved = save_scratch_records(SORT_FILE, removed);
    if (saved != SaveResult::saved) go_to(Destination::main_menu, failure_message(saved));
  }
  // Memory is cleared only once the file is known to come back whole.
  if (!reads_back_whole(SORT_FILE)) go_to(Destination::main_menu, MessageId::read_error);
  if (in_memory && !order) go_to(Destination::main_menu, MessageId::memory_full);  // the records as they were
  // The scratch file is the program's own: its load says nothing of the
  // collection's file.
  const std::string cut = record_store.cut_collection;
  const CollectionOnDisk on_disk = record_store.on_disk;
  if (order) {
    if (!confirm_clear_records()) go_to(Destination::main_menu);
    list.permute(*order);
    // As the reload adds it after the file's records.
    insert_blank_record();
  } else {
    clear_records();
  }
  {
    // A rescue of a list half filled again from the file would lose the rest.
    const RecordsInMotion refilling;
    if (!order) load_records(SORT_FILE);
    record_store.cut_collection = cut;
    record_store.on_disk = on_disk;
    list.mark_changed();
  }
  go_to(Destination::records_sorted);
}

}  // namespace tolvek
