/*
 * Runs one collection option given on the command line and turns its outcome into an exit status:
 * 0 when done, 1 when the work threw, 2 when the argument count is wrong. Export, summary and
 * report go through on_collection, which prepares the shared record store, does the work and then
 * looks there for cut lines. Results go to stdout and messages to stderr, so redirected output
 * holds no messages. No arguments, or a first one that is no option here, give nullopt and leave
 * the store untouched.
 */
#include "bridge/collection_command.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <langinfo.h>
#include <new>
#include <stdexcept>

#include "bridge/collection_load.h"
#include "bridge/cp437_text.h"
#include "bridge/csv_export.h"
#include "bridge/csv_import.h"
#include "bridge/html_report.h"
#include "records/module_defaults.h"
#include "records/record_file.h"
#include "records/record_list.h"
#include "records/records_workspace.h"
#include "records/summary_text.h"

namespace tolvek {

namespace {

constexpr int STATUS_FAILED = 1;
constexpr int STATUS_USAGE = 2;
constexpr int SUMMARY_WIDTH = 80;

int usage(const char* form) {
  std::fprintf(stderr, "tolvek: usage: tolvek %s\n", form);
  return STATUS_USAGE;
}

void tell_if_cut(const std::string& path, bool cut) {
  if (cut) std::fprintf(stderr, "tolvek: %s: damaged lines were cut, as the record screen shows them\n", path.c_str());
}

// Depends on the locale in force: until setlocale is called, the C locale applies.
bool utf8_locale() { return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0; }

void write_summary_text(const Summary& summary, std::FILE* out) {
  const bool utf8 = utf8_locale();
  std::string text;
  for (const std::string& line : summary_lines(summary, SUMMARY_WIDTH, utf8 ? BLOCK_BARS : PLAIN_BARS)) {
    append_cp437_as_utf8(line, text);
    text += '\n';
  }
  // The flush belongs to the check: fwrite may only fill the buffer, so a full disk can first show
  // at fflush.
  if (std::fwrite(text.data(), 1, text.size(), out) != text.size() || std::fflush(out) != 0) {
    throw std::runtime_error(std::string("cannot write the summary: ") + std::strerror(errno));
  }
}

// The work of an option on a collection. Its output is the terminal's: the
// loads and saves say nothing on the way.
template <typename Work>
int on_collection(const std::string& path, Work work) {
  records_workspace().long_work_begins = nullptr;
  apply_module_defaults();
  work();
  // Must follow the work, whose load decides what was cut; a cut still ends with status 0.
  tell_if_cut(path, !record_store().cut_collection.empty());
  return 0;
}

Summary loaded_summary(const std::string& path) {
  load_collection(path);
  return summarize(record_store().records, loaded_record_count(), record_field_count());
}

}  // namespace

std::optional<int> run_collection_command(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return std::nullopt;
  const std::string& option = arguments[0];
  try {
    if (option == "--export") {
      // The count includes the option itself: "--export COINS.TXT" makes 2.
      if (arguments.size() != 2) return usage("--export FILE");
      return on_collection(arguments[1], [&] { export_csv(arguments[1], stdout); });
    }
    if (option == "--import") {
      if (arguments.size() != 3) return usage("--import CSVFILE NEWFILE");
      import_csv(arguments[1], arguments[2]);
      return 0;
    }
    if (option == "--summary") {
      if (arguments.size() != 2) return usage("--summary FILE");
      return on_collection(arguments[1], [&] { write_summary_text(loaded_summary(arguments[1]), stdout); });
    }
    if (option == "--report") {
      if (arguments.size() != 2) return usage("--report FILE > CATALOGUE.html");
      return on_collection(arguments[1], [&] {
        // A statement of its own, because the load must finish before the store is read and the
        // order of evaluating call arguments is unspecified.
        const Summary summary = loaded_summary(arguments[1]);
        write_html_report(arguments[1], summary, record_store().records, loaded_record_count(), stdout);
      });
    }
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "tolvek: out of memory\n");
    return STATUS_FAILED;
  } catch (const std::runtime_error& error) {
    std::fprintf(stderr, "tolvek: %s\n", error.what());
    return STATUS_FAILED;
  }
  return std::nullopt;
}

}  // namespace tolvek
