/*
 * Loads a text file into a NoteFile, turns one back into bytes and saves it. read_note_file notes
 * the line-end style and whether the last line was ended, and note_file_bytes needs both to
 * rebuild the file. write_note_file asks save_refusal first, then writes those bytes through an
 * AtomicFileWriter. The exists flag set on reading decides whether the save may replace a file or
 * must find the name still free.
 */
#include "family/qonote/note_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "family/common/family_program.h"
#include "family/common/shared_files.h"
#include "os/atomic_file.h"
#include "os/path.h"

namespace tolvek::family {

namespace {

std::string read_bytes(const std::string& path) {
  // O_NONBLOCK keeps the open from waiting on a pipe without a writer, and O_NOCTTY keeps a
  // terminal from becoming the controlling one. Both kinds then fail the regular-file test below.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) throw FamilyFailure("cannot read " + path + ": " + std::strerror(errno));
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    throw FamilyFailure(path + " is not a text file");
  }
  std::string bytes;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n < 0) {
      // Kept before close, which may set errno itself.
      const int error = errno;
      ::close(fd);
      throw FamilyFailure("cannot read " + path + ": " + std::strerror(error));
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return bytes;
}

}  // namespace

NoteFile read_note_file(const std::string& path) {
  NoteFile file;
  struct stat st {};
  // Only a missing file gives the new, empty note. After another stat failure read_bytes is still
  // tried, and throws if it cannot open the file.
  if (::stat(path.c_str(), &st) != 0 && errno == ENOENT) return file;
  const std::string bytes = read_bytes(path);
  file.exists = true;
  if (bytes.empty()) return file;
  const size_t first_end = bytes.find('\n');
  // The first line end decides for the whole file, and a text without one counts as CR LF. In an
  // LF file a CR before a later line end stays in the line.
  file.crlf = first_end == std::string::npos || (first_end > 0 && bytes[first_end - 1] == '\r');
  file.lines.clear();
  std::string_view rest = bytes;
  for (;;) {
    const size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    if (end == std::string_view::npos) {
      // "a\nb" gives two lines with ends_line false. "a\nb\n" gives the same two with ends_line
      // true, because the empty rest after the last line end is not a line.
      file.ends_line = line.empty();
      if (!line.empty()) file.lines.emplace_back(line);
      break;
    }
    if (file.crlf && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    file.lines.emplace_back(line);
    rest.remove_prefix(end + 1);
  }
  return file;
}

std::string note_file_bytes(const NoteFile& file) {
  // Nothing typed is an empty file (so a lone line end is not kept).
  if (file.lines.size() == 1 && file.lines[0].empty()) return {};
  const std::string_view end = file.crlf ? "\r\n" : "\n";
  std::string bytes;
  for (size_t i = 0; i < file.lines.size(); ++i) {
    bytes += file.lines[i];
    if (i + 1 < file.lines.size() || file.ends_line) bytes += end;
  }
  return bytes;
}

std::string save_refusal(const std::string& path) {
  if (is_read_only(path)) return path + " is read-only: not saved";
  // Even a file that may be written is saved through a new one beside it.
  const std::string folder = folder_part(path);
  if (is_read_only(folder)) {
    return "the folder " + folder + " is read-only: " + path + " not saved";
  }
  return {};
}

std::string write_note_file(const std::string& path, const NoteFile& file) {
  if (std::string refused = save_refusal(path); !refused.empty()) return refused;
  // A file that was read may be replaced; a new one must not take the place of a file that
  // appeared since.
  AtomicFileWriter out(path, true, file.exists ? ExistingFile::replace : ExistingFile::keep);
  if (!file.exists && ::access(path.c_str(), F_OK) == 0) return path + " has been made meanwhile: not saved";
  if (!out.ok()) return "cannot write " + path + ": " + std::strerror(errno) + "; not saved";
  out.write(note_file_bytes(file));
  if (!out.ok() || !out.commit()) {
    // Asked again because the name can also be taken between the first check and the commit.
    if (!file.exists && ::access(path.c_str(), F_OK) == 0) return path + " has been made meanwhile: not saved";
    return "cannot write " + path + ": " + std::strerror(errno) + "; not saved";
  }
  return {};
}

}  // namespace tolvek::family
