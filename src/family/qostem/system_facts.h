// What QOSTEM shows, without its screen: the facts gathered from the
// system's own files and calls, and the readers of those files as pure
// functions of their text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "family/common/sizes.h"

namespace tolvek::family {

struct Processor {
  std::string model;
  int cores = 0;
};

struct Memory {
  uint64_t total = 0, free = 0;  // bytes; free is what programs may still take
  uint64_t swap_total = 0, swap_free = 0;
};

struct Mount {
  std::string device, folder, type;
  Space space;
};

struct SharedFile {
  std::string name, path;
  bool found = false;
};

struct SystemFacts {
  std::string host, system, kernel;
  double up_seconds = 0;
  Processor processor;
  Memory memory;
  std::vector<Mount> mounts;
  std::string term, colour_term;
  int columns = 0, rows = 0;  // of the terminal, 0 when unknown
  bool colour = false, utf8 = false;
  std::vector<SharedFile> files;
};

// The PRETTY_NAME of an os-release file, else its NAME, else empty.
std::string os_release_name(std::string_view text);
// The model of the first processor of a cpuinfo text, and how many it lists.
Processor parse_cpuinfo(std::string_view text);
Memory parse_meminfo(std::string_view text);
// The mounts of a mounts text that hold files (not the kernel's own views),
// each folder once.
std::vector<Mount> parse_mounts(std::string_view text);
// "3 days 04:05", "04:05"
std::string up_time_text(double seconds);

SystemFacts read_system_facts();

}  // namespace tolvek::family
