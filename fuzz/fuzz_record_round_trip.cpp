// The record loader over any file, in every sort order: what it loads saves,
// and that file loads in file order and saves again to the same bytes. (A
// sorted load puts a record before its equals, so a second sorted load
// would turn ties round, as it is meant to.)
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "records/module_defaults.h"
#include "records/record_file.h"
#include "records/record_list.h"
#include "screen/memory_console.h"
#include "screen/video.h"
#include "shell/startup.h"
#include "shell/workspace.h"
#include "support/fuzz_root.h"

namespace {

void check(bool holds) {
  if (!holds) std::abort();
}

void fresh_store(int16_t sort_mode, tolvek::Console& console) {
  tolvek::start_fresh();
  tolvek::attach_console(console);
  tolvek::apply_module_defaults();
  tolvek::record_store().sort_mode = sort_mode;
}

void round_trip(int16_t sort_mode, const tolvek::fuzzing::FuzzRoot& root, tolvek::Console& console) {
  fresh_store(sort_mode, console);
  try {
    tolvek::load_records(root.path("COINS.TXT"));
  } catch (const tolvek::MemoryFull&) {
    return;  // "Memory full": nothing to save
  }
  check(tolvek::save_records(root.path("FIRST.TXT")) == tolvek::SaveResult::saved);

  fresh_store(tolvek::SORT_APPEND, console);
  tolvek::load_records(root.path("FIRST.TXT"));
  check(tolvek::save_records(root.path("SECOND.TXT")) == tolvek::SaveResult::saved);
  check(root.read_file("FIRST.TXT") == root.read_file("SECOND.TXT"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  constexpr int16_t SORT_MODES[] = {tolvek::SORT_NUMERIC_ASCENDING, tolvek::SORT_NUMERIC_DESCENDING,
                                    tolvek::SORT_ALPHA_ASCENDING, tolvek::SORT_ALPHA_DESCENDING,
                                    tolvek::SORT_APPEND};
  const int16_t sort_mode = SORT_MODES[data[0] % std::size(SORT_MODES)];
  const tolvek::fuzzing::FuzzRoot root;
  root.write_file("COINS.TXT", {reinterpret_cast<const char*>(data + 1), size - 1});
  // The records go with the input's Workspace, as the program's do in run_program.
  tolvek::Workspace workspace;
  const tolvek::WorkspaceInUse in_use(workspace);
  tolvek::MemoryConsole console;
  round_trip(sort_mode, root, console);
  return 0;
}
