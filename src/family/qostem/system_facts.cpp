/*
 * Gathers the facts about the computer into one SystemFacts. read_system_facts reads the system's
 * text files and passes their contents to the parsers, which touch nothing but their argument,
 * then adds what uname, sysconf, ioctl, the environment and the console tell. A source that fails
 * does not stop the rest: its fields keep their defaults or take a fallback. The parsers share
 * lines_of, and those for os-release and cpuinfo also share field.
 */
#include "family/qostem/system_facts.h"

#include <langinfo.h>
#include <sys/ioctl.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "family/common/shared_files.h"
#include "screen/video.h"

namespace tolvek::family {

namespace {

// The kernel's views of itself, and memory that is gone at shutdown.
constexpr std::string_view VIEW_TYPES[] = {
    "proc",    "sysfs",     "devtmpfs", "devpts",  "cgroup",      "cgroup2", "securityfs", "pstore",  "debugfs",
    "tracefs", "mqueue",    "hugetlbfs", "configfs", "fusectl",   "bpf",     "autofs",     "binfmt_misc",
    "nsfs",    "rpc_pipefs", "efivarfs", "ramfs",   "tmpfs",       "selinuxfs", "fuse.gvfsd-fuse", "squashfs"};

// The views point into text, so it must outlive them. A line end at the very end adds no empty
// line, while blank lines between others are kept.
std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const size_t end = std::min(text.find('\n'), text.size());
    lines.push_back(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return lines;
}

// Strips quotes as well as blanks, from both ends, so a quoted os-release value comes out bare.
std::string_view trimmed(std::string_view s) {
  const size_t first = s.find_first_not_of(" \t\"'");
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\"'") - first + 1);
}

// "key : value" (cpuinfo) and "key=value" (os-release).
bool field(std::string_view line, std::string_view key, char separator, std::string_view& value) {
  // Splits at the first separator, so the value may hold more of them. The whole key must match,
  // case included: "model" is not taken for "model name". The value is left alone when false is
  // returned.
  const size_t at = line.find(separator);
  if (at == std::string_view::npos || trimmed(line.substr(0, at)) != key) return false;
  value = trimmed(line.substr(at + 1));
  return true;
}

// Octal escapes of a mounts field: "\040" for a blank.
std::string unescaped(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    // Three octal digits must follow, else the backslash is copied as it stands. For "\040" strtol
    // gives 32, a blank, and i skips the digits.
    if (s[i] == '\\' && i + 3 < s.size()) {
      const std::string digits(s.substr(i + 1, 3));
      if (digits.find_first_not_of("01234567") == std::string::npos) {
        out += static_cast<char>(std::strtol(digits.c_str(), nullptr, 8));
        i += 3;
        continue;
      }
    }
    out += s[i];
  }
  return out;
}

// A file that cannot be opened gives an empty text, which the parsers take as having no lines.
std::string read_text(const char* path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

std::string os_release_name(std::string_view text) {
  std::string name;
  for (const std::string_view line : lines_of(text)) {
    std::string_view value;
    if (field(line, "PRETTY_NAME", '=', value)) return std::string(value);
    // Only remembered, since a PRETTY_NAME may still follow; that one returns at once wherever it
    // stands.
    if (field(line, "NAME", '=', value)) name = value;
  }
  return name;
}

Processor parse_cpuinfo(std::string_view text) {
  Processor p;
  for (const std::string_view line : lines_of(text)) {
    std::string_view value;
    // Each "processor" line counts as one core.
    if (field(line, "processor", ':', value)) ++p.cores;
    // The first line in the text with any of these keys and a value wins, whatever the order of
    // the keys here.
    if (p.model.empty() && (field(line, "model name", ':', value) || field(line, "Model", ':', value) ||
                            field(line, "Hardware", ':', value) || field(line, "cpu model", ':', value))) {
      p.model = value;
    }
  }
  return p;
}

Memory parse_meminfo(std::string_view text) {
  Memory m;
  uint64_t free = 0;
  bool available = false;
  for (const std::string_view line : lines_of(text)) {
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    const std::string_view key = trimmed(line.substr(0, colon));
    // The file counts in units of 1024 bytes. strtoull skips the blanks and stops at the unit, so
    // "  16384 kB" becomes 16777216. The copy into a string gives it the closing null it needs.
    const uint64_t bytes = std::strtoull(std::string(line.substr(colon + 1)).c_str(), nullptr, 10) * 1024;
    if (key == "MemTotal") m.total = bytes;
    if (key == "MemFree") free = bytes;
    if (key == "MemAvailable") {
      m.free = bytes;
      available = true;
    }
    if (key == "SwapTotal") m.swap_total = bytes;
    if (key == "SwapFree") m.swap_free = bytes;
  }
  // Kernels that give no MemAvailable fall back to MemFree. The flag, not a zero, tells the cases
  // apart, and the order of the lines does not matter.
  if (!available) m.free = free;
  return m;
}

std::vector<Mount> parse_mounts(std::string_view text) {
  std::vector<Mount> mounts;
  for (const std::string_view line : lines_of(text)) {
    std::istringstream fields{std::string(line)};
    std::string device, folder, type;
    // Split before unescaping, because a blank inside a folder name is still written as an escape
    // here. Lines with fewer than three fields are skipped.
    if (!(fields >> device >> folder >> type)) continue;
    if (std::find(std::begin(VIEW_TYPES), std::end(VIEW_TYPES), type) != std::end(VIEW_TYPES)) continue;
    folder = unescaped(folder);
    // A folder mounted over keeps only its latest mount.
    std::erase_if(mounts, [&](const Mount& m) { return m.folder == folder; });
    // The space stays at its defaults; read_system_facts fills it in, which keeps this parser free
    // of system calls.
    mounts.push_back({unescaped(device), folder, type, {}});
  }
  return mounts;
}

std::string up_time_text(double seconds) {
  // Whole minutes, with the seconds dropped. 273900 seconds are 4565 minutes: 3 days, then 76 % 24
  // = 4 hours and 5 minutes, shown as "3 days 04:05".
  const long total = static_cast<long>(seconds) / 60;
  const long days = total / 1440;
  char text[48];
  std::snprintf(text, sizeof text, "%02ld:%02ld", total / 60 % 24, total % 60);
  if (days == 0) return text;
  return std::to_string(days) + (days == 1 ? " day " : " days ") + text;
}

SystemFacts read_system_facts() {
  SystemFacts f;
  // Zeroed so that sysname is an empty string, fit for the fallback below, if uname fails.
  utsname u{};
  if (::uname(&u) == 0) {
    f.host = u.nodename;
    f.kernel = std::string(u.sysname) + " " + u.release + " (" + u.machine + ")";
  }
  f.system = os_release_name(read_text("/etc/os-release"));
  if (f.system.empty()) f.system = u.sysname;
  // The first number is the time since the start in seconds. On an empty text up_seconds stays 0.
  std::sscanf(read_text("/proc/uptime").c_str(), "%lf", &f.up_seconds);
  f.processor = parse_cpuinfo(read_text("/proc/cpuinfo"));
  // The count of processors online replaces the one from cpuinfo, which remains only if sysconf
  // gives none.
  if (const long online = ::sysconf(_SC_NPROCESSORS_ONLN); online > 0) f.processor.cores = static_cast<int>(online);
  f.memory = parse_meminfo(read_text("/proc/meminfo"));
  for (Mount& m : parse_mounts(read_text("/proc/self/mounts"))) {
    const std::optional<Space> space = file_system_space(m.folder);
    // A mount whose space cannot be told is left out of the list altogether.
    if (!space) continue;
    m.space = *space;
    f.mounts.push_back(std::move(m));
  }
  const char* term = std::getenv("TERM");
  f.term = term != nullptr ? term : "";
  const char* colour_term = std::getenv("COLORTERM");
  f.colour_term = colour_term != nullptr ? colour_term : "";
  winsize size{};
  // Fails when standard output is not a terminal, leaving both sizes at 0 for unknown.
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0) {
    f.columns = size.ws_col;
    f.rows = size.ws_row;
  }
  f.colour = !console().monochrome();
  // Tells the encoding of the locale now in force, so it depends on any setlocale call having been
  // made earlier.
  f.utf8 = std::string_view(nl_langinfo(CODESET)) == "UTF-8";
  for (const auto& [variable, name] : {std::pair{"TOLVEK_QOB", "TOLVEK.QOB"}, std::pair{"QOVIEW_QOB", "QOVIEW.QOB"},
                                       std::pair{"QOMACT_HLP", "QOMACT.HLP"}}) {
    const std::string path = shared_file_path(variable, name);
    // Found means only that the path exists, not that it can be read.
    f.files.push_back({name, path, ::access(path.c_str(), F_OK) == 0});
  }
  return f;
}

}  // namespace tolvek::family
