// The parse of a whole file in two passes against the parse in file order,
// on a file made by repeating the input, cut into parts of a fuzzed size;
// now and then the file changes between the passes, and the records must
// then be those of the file as it is after the change.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "os/dos_text_file.h"
#include "records/record_list.h"
#include "records/record_parse.h"
#include "support/fuzz_root.h"

namespace {

constexpr size_t FILE_SIZE = 20000;

void check(bool holds) {
  if (!holds) std::abort();
}

struct Parse {
  std::vector<std::string> texts;
  bool cut = false;
  bool blank_after = false;
  bool bare_cr = false;
  bool dropped = false;
  bool operator==(const Parse&) const = default;
};

std::string text_of(const tolvek::RecordText& record) {
  return std::to_string(record.line_count()) + ":" + std::string(record.text(record.line_count()));
}

Parse parse(const std::string& path, int field_count, size_t width, const tolvek::WholeSplit* whole) {
  tolvek::DosTextReader file(path, tolvek::ReadSplit{1, 1});
  tolvek::RecordList list;
  Parse result;
  const tolvek::ParsedFile parsed = tolvek::parse_records(
      file, list.arena(), field_count, width,
      [&](std::span<tolvek::RecordText> records) {
        if (whole != nullptr) {
          list.append(records);
          return;
        }
        for (const tolvek::RecordText& record : records) result.texts.push_back(text_of(record));
      },
      tolvek::ParseSplit{1, 1}, whole != nullptr ? &list : nullptr,
      whole != nullptr ? *whole : tolvek::machine_whole_split());
  for (int32_t r = 0; r < list.size(); ++r) result.texts.push_back(text_of(list.record(r)));
  result.cut = parsed.cut;
  result.blank_after = parsed.blank_after;
  result.bare_cr = file.holds_bare_cr();
  result.dropped = file.dropped();
  return result;
}

// Rewrites the file in place, as another program would.
void rewrite(const std::string& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  check(fd >= 0);
  check(::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()));
  ::close(fd);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Four bytes of settings, then the text that the file repeats.
  if (size < 5) return 0;
  const int field_count = 1 + data[0] % 25;
  const size_t width = 64 + data[1] % 18;
  const size_t part = 512 + size_t{data[2]} * 64;
  const size_t threads = 1 + data[3] % 3;
  const int change = data[3] >> 2;
  const std::string_view text(reinterpret_cast<const char*>(data + 4), size - 4);
  std::string bytes;
  while (bytes.size() < FILE_SIZE) bytes += text;
  // Where a change falls, and what it is: the file cut there, a byte put
  // in there, or the byte there replaced.
  const size_t at = (size_t{data[4]} * 131 + size) % bytes.size();
  std::string changed = bytes;
  if (change % 4 == 1) changed.resize(at);
  if (change % 4 == 2) changed.insert(at, 1, text[at % text.size()]);
  if (change % 4 == 3) changed[at] = "a\n\r\0\x1a"[change % 5];

  const tolvek::fuzzing::FuzzRoot root;
  root.write_file("COINS.TXT", bytes);
  const std::string path = root.path("COINS.TXT");
  tolvek::WholeSplit whole{1, part, threads};
  if (change % 4 != 0) whole.between_passes = [&] { rewrite(path, changed); };
  const Parse parsed = parse(path, field_count, width, &whole);
  check(parsed == parse(path, field_count, width, nullptr));
  return 0;
}
