/*
 * Decides from the first argument whether the run ends here or goes on to the record screen. Help
 * and version are answered on the spot, other options are offered to the collection commands, and
 * what those decline is reported as unknown. The result holds either an exit status or the
 * arguments left for the screen.
 */
#include "bridge/program_options.h"

#include <cstdio>

#include "bridge/collection_command.h"

namespace tolvek {

namespace {

constexpr int STATUS_USAGE = 2;

constexpr const char* USAGE =
    "Usage: tolvek [COLLECTION]\n"
    "       tolvek -- COLLECTION           a collection whose name begins with -\n"
    "       tolvek --export FILE           the collection as CSV on standard output\n"
    "       tolvek --import CSVFILE NEWFILE  a new collection from CSV\n"
    "       tolvek --summary FILE          counts and totals of the collection as text\n"
    "       tolvek --report FILE > CATALOGUE.html  a printable catalogue as HTML\n"
    "       tolvek --help | --version\n"
    "\n"
    "Keeps a collection of coin records, 18 lines each, in a DOS text file, on\n"
    "an 80 x 25 screen driven from the keyboard. Without a collection it opens\n"
    "the main menu. F1 (or Alt-1) shows the help menu anywhere. See tolvek(1).\n";

}  // namespace

ProgramStart read_program_options(const std::vector<std::string>& arguments) {
  // The length test takes in "" and "-", and it comes before the look at the first character, so
  // an empty argument is never indexed.
  if (arguments.empty() || arguments[0].size() < 2 || arguments[0][0] != '-') return {std::nullopt, arguments};
  const std::string& option = arguments[0];
  // Only the marker is dropped: "-- -coins" leaves "-coins", which is not examined as an option.
  if (option == "--") return {std::nullopt, {arguments.begin() + 1, arguments.end()}};
  if (option == "--help") {
    std::fputs(USAGE, stdout);
    return {0, {}};
  }
  if (option == "--version") {
    std::printf("tolvek %s\n", TOLVEK_VERSION);
    return {0, {}};
  }
  // Tests whether a status is present, not its value, so a successful 0 also ends the run here.
  if (const std::optional<int> status = run_collection_command(arguments)) return {status, {}};
  std::fprintf(stderr, "tolvek: unknown option %s (tolvek --help lists them)\n", option.c_str());
  return {STATUS_USAGE, {}};
}

}  // namespace tolvek
