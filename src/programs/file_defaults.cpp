/*
 * Extends a command line with three profile fields as shell arguments, in a fixed order.
 */
#include "programs/file_defaults.h"

#include "os/command_line.h"
#include "os/module_profile.h"

namespace tolvek {

namespace {

constexpr size_t LAST_FILE_NAME_USED = 12;

}  // namespace

std::string append_file_defaults(std::string command) {
  command += ' ' + shell_quoted(module_profile().default_directory());
  command += ' ' + shell_quoted(module_profile().file_filter());
  // Cut before quoting, so that the cut cannot take off the closing quote.
  command += ' ' + shell_quoted(module_profile().last_file_name().substr(0, LAST_FILE_NAME_USED));
  return command;
}

}  // namespace tolvek
