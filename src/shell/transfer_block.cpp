#include "shell/transfer_block.h"

#include <cerrno>
#include <cstring>

#include "os/block_file.h"
#include "os/control_codes.h"
#include "os/module_profile.h"
#include "screen/drawing.h"
#include "shell/session.h"

namespace tolvek {

namespace {

// Over the module's defaults, which the run applied as it began: the
// profile is read or made only then, and a second search for the table file
// would find what the first found.
void apply_profile_defaults() {
  ModuleProfile& p = module_profile();
  p.set_file_filter("*.*");
  for (int column = 0; column < SETTABLE_TAB_STOPS; ++column) p.set_tab_stop(column, 0);
  for (const int column : DEFAULT_TAB_STOPS) p.set_tab_stop(column, static_cast<int16_t>(column));
  p.set_cursor_mode(CursorMode::previous_column);
}

}  // namespace

void transfer_block(BlockMode mode, const std::string& path, uint8_t* block, size_t size) {
  show_please_wait();
  switch (mode) {
    case BlockMode::read_or_create:
      if (read_block_file(path, block, size) == BLOCK_NOT_OPENED) {
        apply_profile_defaults();
        // When the file cannot be made either, the defaults stay in memory.
        (void)write_block_file(path, block, size);
      }
      return;
    case BlockMode::read:
      if (read_block_file(path, block, size) == BLOCK_NOT_OPENED) go_to(Destination::main_menu, MessageId::read_error);
      return;
    case BlockMode::write:
      if (!write_block_file(path, block, size)) go_to(Destination::main_menu, MessageId::write_error);
      return;
    case BlockMode::write_at_exit:
      // The records are safe by now: a settings file must not keep the user
      // in. Said once the terminal is the shell's again.
      if (!write_block_file(path, block, size)) {
        session().exit_complaints.push_back("could not write " + path + ": " + std::strerror(errno));
      }
      return;
  }
}

}  // namespace tolvek
