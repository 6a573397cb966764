/*
 * Runs the two CSV options and turns their outcome into an exit status. Exceptions thrown by the
 * export or the import end here as one line on standard error and status 1, while a wrong number
 * of arguments gives status 2 before any file is touched.
 */
#include "bridge/csv_command.h"

#include <cstdio>
#include <new>
#include <stdexcept>

#include "bridge/csv_export.h"
#include "bridge/csv_import.h"
#include "screen/memory_console.h"
#include "screen/video.h"
#include "shell/module_defaults.h"

namespace tolvek {

namespace {

constexpr int STATUS_FAILED = 1;
constexpr int STATUS_USAGE = 2;

int usage(const char* form) {
  std::fprintf(stderr, "tolvek: usage: tolvek %s\n", form);
  return STATUS_USAGE;
}

int run_export(const std::string& path) {
  // The loader draws on the screen; none of that may reach the terminal.
  MemoryConsole quiet;
  // Must come before the load, which draws on whatever console is attached.
  attach_console(quiet);
  apply_module_defaults();
  if (export_csv(path, stdout)) {
    std::fprintf(stderr, "tolvek: %s: damaged lines were cut, as the record screen shows them\n",
                 path.c_str());
  }
  return 0;
}

}  // namespace

std::optional<int> run_csv_command(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return std::nullopt;
  const std::string& option = arguments[0];
  try {
    if (option == "--export") {
      if (arguments.size() != 2) return usage("--export FILE");
      return run_export(arguments[1]);
    }
    if (option == "--import") {
      if (arguments.size() != 3) return usage("--import CSVFILE NEWFILE");
      import_csv(arguments[1], arguments[2]);
      return 0;
    }
  } catch (const std::bad_alloc&) {
    // bad_alloc is not a runtime_error, so it needs a handler of its own.
    std::fprintf(stderr, "tolvek: out of memory\n");
    return STATUS_FAILED;
  } catch (const std::runtime_error& error) {
    std::fprintf(stderr, "tolvek: %s\n", error.what());
    return STATUS_FAILED;
  }
  // Reached only when the first argument is neither option, which leaves the caller free to treat
  // it otherwise.
  return std::nullopt;
}

}  // namespace tolvek
