#include "shell/rescue.h"

#include <unistd.h>

#include <cstring>
#include <algorithm>
#include <optional>
#include <string_view>

#include "os/directory.h"
#include "os/file_write.h"
#include "os/rescue_file.h"
#include "records/module_layout.h"
#include "records/record_list.h"
#include "shell/record_screen.h"
#include "shell/session.h"

namespace tolvek {

namespace {

RescuePlace rescue_place;
RescueFile rescue_file;
char rescue_path[PATH_MAX];

// The records go out through this, their line feeds as CR LF.
class LineEndWriter {
 public:
  explicit LineEndWriter(int fd) : fd_(fd) {}
  void put(std::string_view text) {
    for (const char c : text) {
      if (c == '\n') add('\r');
      add(c);
    }
  }
  bool finish() {
    flush();
    return ok_;
  }

 private:
  void add(char c) {
    if (used_ == sizeof buffer_) flush();
    buffer_[used_++] = c;
  }
  void flush() {
    ok_ = ok_ && write_whole(fd_, buffer_, used_);
    used_ = 0;
  }
  static char buffer_[1 << 16];
  int fd_;
  size_t used_ = 0;
  bool ok_ = true;
};

char LineEndWriter::buffer_[1 << 16];

// A relative collection names a file of the start directory: every name
// typed elsewhere is kept absolute.
bool is_absolute_collection(const std::string& path) { return path.empty() || path.front() == '/'; }

std::string absolute_collection(const std::string& path) {
  if (is_absolute_collection(path)) return path;
  std::string joined;
  joined.reserve(start_directory().size() + 1 + path.size());
  joined.append(start_directory()).append("/").append(path);
  return joined;
}

// The text of the line being edited when it differs from what the record
// holds (shown cut at its field's width), else nothing: it reaches the
// record only when the user leaves the line.
std::optional<std::string_view> edited_line(int32_t r, int k) {
  const RecordScreenState& s = record_screen();
  if (!s.editing || r != s.current_node || k != s.line) return std::nullopt;
  const std::string_view typed = s.field_buffers[k];
  const std::string_view stored = record_store().records.line_view(r, k);
  size_t shown = stored.find_first_of(std::string_view("\n\r\0", 3));
  if (shown == std::string_view::npos) shown = stored.size();
  shown = std::min<size_t>(shown, static_cast<size_t>(module_layout().field_width[k]));
  if (typed == stored.substr(0, shown)) return std::nullopt;
  return typed;
}

void say(std::string_view text) { (void)!::write(STDERR_FILENO, text.data(), text.size()); }

}  // namespace

// Before every screen: an absolute collection is taken as it is, without a
// copy.
void prepare_rescue() {
  const std::string& path = session().current_path;
  const bool prepared = is_absolute_collection(path)
                            ? prepare_rescue_place(rescue_place, path, start_directory())
                            : prepare_rescue_place(rescue_place, absolute_collection(path), start_directory());
  if (!prepared) rescue_place = RescuePlace{};
}

bool rescue_needed() {
  const bool typing = record_screen().editing && edited_line(record_screen().current_node, record_screen().line);
  return (record_store().records.differs_from_file() || typing) && !no_records_to_save();
}

const char* write_rescue() {
  if (!rescue_needed()) return nullptr;
  const RecordList& list = record_store().records;
  const int field_count = record_field_count();
  const int32_t count = list.saved_count(field_count);
  if (!create_rescue_file(rescue_place, rescue_file)) return nullptr;
  LineEndWriter out(rescue_file.fd);
  for (int32_t r = 0; r < count; ++r) {
    const RecordText& record = list.record(r);
    if (r == record_screen().current_node && record_screen().editing) {
      for (int k = 0; k < field_count; ++k) {
        if (const auto typed = edited_line(r, k)) {
          out.put(*typed);
          out.put("\n");
        } else {
          out.put(list.line_view(r, k));
        }
      }
      continue;
    }
    out.put(record.text(field_count));
    // A record that its file ended early shows blank lines, written so.
    for (int k = record.line_count(); k < field_count; ++k) out.put("\n");
  }
  const bool written = out.finish() && ::fsync(rescue_file.fd) == 0;
  ::close(rescue_file.fd);
  if (written) return name_rescue_file(rescue_place, rescue_file, rescue_path) ? rescue_path : nullptr;
  ::unlink(rescue_file.hidden);
  return nullptr;
}

void rescue_at_signal() {
  if (!rescue_needed()) return;
  const char* made = write_rescue();
  if (made == nullptr) {
    say("tolvek: the unsaved records could not be written to a rescue file\n");
    return;
  }
  say("tolvek: unsaved records written to ");
  say(made);
  say("\n");
}

std::string rescue_file_of(const std::string& path) {
  return find_rescue_file(absolute_collection(path), start_directory());
}

}  // namespace tolvek
