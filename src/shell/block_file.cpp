/*
 * Moves a fixed-size settings block between memory and its file. transfer_block shows the
 * please-wait notice, picks the direction by mode and raises CC_READ_ERROR when the open or the
 * write fails; read_or_create instead sets defaults and tries to make the file.
 */
#include "shell/block_file.h"

#include <cstdio>

#include "os/atomic_file.h"
#include "screen/drawing.h"
#include "shell/control_codes.h"
#include "shell/module_layout.h"
#include "shell/workspace.h"

namespace tolvek {

size_t read_block_file(const std::string& path, uint8_t* block, size_t size) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return BLOCK_NOT_OPENED;
  // An empty or short file still counts as read: only a failed open gives BLOCK_NOT_OPENED.
  const size_t read = std::fread(block, 1, size, file);
  std::fclose(file);
  return read;
}

bool write_block_file(const std::string& path, const uint8_t* block, size_t size) {
  return replace_file(path, block, size);
}

namespace {

void apply_profile_defaults() {
  ModuleProfile& p = workspace.profile;
  p.set_file_filter("*.*");
  for (int column = 0; column < SETTABLE_TAB_STOPS; ++column) p.set_tab_stop(column, 0);
  for (const int column : DEFAULT_TAB_STOPS) p.set_tab_stop(column, static_cast<int16_t>(column));
  p.set_cursor_mode(2);
  apply_module_defaults();
}

}  // namespace

void transfer_block(BlockMode mode, const std::string& path, uint8_t* block, size_t size) {
  show_please_wait();
  switch (mode) {
    case BlockMode::read_or_create:
      if (read_block_file(path, block, size) == BLOCK_NOT_OPENED) {
        // The defaults are set in workspace.profile, so the write below stores them only if block
        // is that profile's memory.
        apply_profile_defaults();
        // When the file cannot be made either, the defaults stay in memory.
        (void)write_block_file(path, block, size);
      }
      return;
    case BlockMode::read:
      if (read_block_file(path, block, size) == BLOCK_NOT_OPENED) raise_code(CC_READ_ERROR);
      return;
    case BlockMode::write:
    case BlockMode::write_at_exit:
      if (!write_block_file(path, block, size)) raise_code(CC_READ_ERROR);
      return;
  }
}

}  // namespace tolvek
