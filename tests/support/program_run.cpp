/*
 * Runs the built program through the shell and returns its exit status with both output streams,
 * which pass through files in the given directory.
 */
#include "support/program_run.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

namespace tolvek::testing {

ProgramOutcome run_program(const WorkingDirectory& directory, const std::string& arguments) {
  const std::string command = "cd '" + directory.dir() + "' && " + TOLVEK_PROGRAM + " " + arguments +
                              " >out.txt 2>err.txt </dev/null";
  const int status = std::system(command.c_str());
  ProgramOutcome result{WIFEXITED(status) ? WEXITSTATUS(status) : -1, directory.read_file("out.txt"),
                        directory.read_file("err.txt")};
  // Removed only after both were read, so the directory keeps just the program's own files.
  std::filesystem::remove(directory.path("out.txt"));
  std::filesystem::remove(directory.path("err.txt"));
  return result;
}

}  // namespace tolvek::testing
