// Where a fuzz target may touch files: one directory under a base directory
// made at start, on a tmpfs where there is one, emptied after each input
// and removed when the process ends. The kernel refuses writes anywhere
// else, so a fuzzed path or a typed file name cannot reach the machine's
// own files.
#pragma once

#include <string>
#include <string_view>

namespace tolvek::fuzzing {

// Makes the base directory and confines every later write of the process to
// it, to /dev/null and to the folders in TOLVEK_FUZZ_WRITABLE (colon
// separated: libFuzzer's corpus and artifact folders). Aborts when the kernel
// cannot confine: running unconfined could overwrite any file. Linking this
// file makes it run from LLVMFuzzerInitialize, before libFuzzer starts its
// threads, so that they are confined too.
void confine_writes();

class FuzzRoot {
 public:
  // The directory, empty and made current, with PATH empty: the program
  // finds no file outside the root but its family's. One at a time.
  FuzzRoot();
  // Empties it and makes the directory of before current again.
  ~FuzzRoot();
  FuzzRoot(const FuzzRoot&) = delete;
  FuzzRoot& operator=(const FuzzRoot&) = delete;

  std::string path(std::string_view name) const;
  void write_file(std::string_view name, std::string_view bytes) const;
  std::string read_file(std::string_view name) const;
};

}  // namespace tolvek::fuzzing
