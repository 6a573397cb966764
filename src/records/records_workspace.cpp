/*
 * Reaches the records layer's shared state through one bound pointer, so a workspace must be bound
 * before the accessors are called.
 */
#include "records/records_workspace.h"

#include <cassert>
#include <utility>

namespace tolvek {

namespace {

RecordsWorkspace* in_use = nullptr;

}  // namespace

RecordsWorkspace& records_workspace() {
  assert(in_use != nullptr);
  return *in_use;
}

// Only the pointer is swapped: part must outlive its binding, and passing the result back restores
// the earlier one.
RecordsWorkspace* use_records_workspace(RecordsWorkspace* part) { return std::exchange(in_use, part); }

RecordStore& record_store() { return records_workspace().record_store; }

RecordHistory& record_history() { return records_workspace().record_history; }

ModuleLayout& module_layout() { return records_workspace().module_layout; }

}  // namespace tolvek
