// A fresh record store in a temporary working directory (where DIDUVI.TMP
// goes), on the in-memory console, with the module's fields.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "records/record_list.h"
#include "screen/memory_console.h"
#include "shell/workspace.h"
#include "support/working_directory.h"

namespace tolvek::testing {

using Lines = std::vector<std::string>;

class RecordsTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::string path(std::string_view name) const { return directory_->path(name); }
  void write_file(std::string_view name, std::string_view bytes) const { directory_->write_file(name, bytes); }
  std::string read_file(std::string_view name) const { return directory_->read_file(name); }

  // current_path names `name` in the test directory.
  void use_file(std::string_view name) const;
  // Writes bytes to `name` and loads it.
  void load_bytes(std::string_view name, std::string_view bytes) const;
  // The key the user will press at the next confirmation screen.
  void answer_confirmation(bool proceed);

 private:
  Workspace workspace_;
  WorkspaceInUse in_use_{workspace_};
  std::unique_ptr<WorkingDirectory> directory_;
  MemoryConsole console_;
};

// The file named by the latest use_file.
const std::string& file_used();

// A record of 18 lines: the given ones, then blank lines.
Lines record_of(const Lines& first_lines);
// Appends a record in the current sort_mode through insert_record.
void add_record(const Lines& first_lines);
// Every record as its lines.
std::vector<Lines> all_records();
// Line `line` of every record.
Lines column(int line);

// Whether action stopped with "Memory full".
template <class Action>
bool ran_out_of_memory(Action&& action) {
  try {
    action();
  } catch (const MemoryFull&) {
    return true;
  }
  return false;
}

}  // namespace tolvek::testing
