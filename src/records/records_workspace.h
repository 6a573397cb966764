// What the records layer keeps for a run: the record store, the history
// that undo and redo walk, the module's field layout, and the hooks through
// which the program above hears of long work and of each record moved.
#pragma once

#include "records/module_layout.h"
#include "records/record_history.h"
#include "records/record_list.h"

namespace tolvek {

struct RecordsWorkspace {
  RecordStore record_store;
  RecordHistory record_history;
  ModuleLayout module_layout;
  // Called as a load or a save begins, so that the program above can say
  // that the work takes a while; unset, nothing is said.
  void (*long_work_begins)() = nullptr;
  // Called, when set, after each move of a record that permute makes, on the
  // thread that made it: how a test stops the program halfway.
  void (*record_moved)() = nullptr;
};

RecordsWorkspace& records_workspace();
// Binds part (nullptr for none) and returns the one bound before.
RecordsWorkspace* use_records_workspace(RecordsWorkspace* part);

}  // namespace tolvek
