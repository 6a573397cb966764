#include "os/dos_text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

namespace tolvek {

namespace {

constexpr size_t READ_BUFFER_SIZE = 1 << 20;
constexpr size_t WRITE_CHUNK = 1 << 16;

}  // namespace

DosTextReader::DosTextReader(const std::string& path) {
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) return;
  struct stat info {};
  if (::fstat(fd_, &info) != 0 || S_ISDIR(info.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    return;
  }
  buffer_ = std::make_unique_for_overwrite<char[]>(READ_BUFFER_SIZE);
}

DosTextReader::~DosTextReader() {
  if (fd_ >= 0) ::close(fd_);
}

void DosTextReader::fill(size_t wanted) {
  wanted = std::min(wanted, READ_BUFFER_SIZE);
  if (end_ - pos_ >= wanted || data_ended_ || fd_ < 0) return;
  char* const buffer = buffer_.get();
  std::memmove(buffer, buffer + pos_, end_ - pos_);
  end_ -= pos_;
  pos_ = 0;
  while (end_ < wanted && !data_ended_) {
    const ssize_t n = ::read(fd_, buffer + end_, READ_BUFFER_SIZE - end_);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      data_ended_ = true;
      cut_short_ = n < 0;
      break;
    }
    const auto count = static_cast<size_t>(n);
    if (const void* mark = std::memchr(buffer + end_, DOS_END_OF_FILE, count)) {
      end_ = static_cast<size_t>(static_cast<const char*>(mark) - buffer);
      data_ended_ = true;
      cut_short_ = true;
      break;
    }
    end_ += count;
  }
}

bool DosTextReader::read_line(size_t max, std::string_view& text) {
  fill(max + 1);
  const size_t available = end_ - pos_;
  if (available == 0) {
    end_met_ = true;
    return false;
  }
  char* const start = buffer_.get() + pos_;
  // One raw byte more than max: a CR LF pair there still ends within max.
  const size_t reach = std::min(available, max + 1);
  if (const void* found = std::memchr(start, '\n', reach)) {
    const auto lf = static_cast<size_t>(static_cast<const char*>(found) - start);
    if (lf > 0 && start[lf - 1] == '\r') {
      start[lf - 1] = '\n';
      text = {start, lf};
      pos_ += lf + 1;
      return true;
    }
    if (lf < max) {
      text = {start, lf + 1};
      pos_ += lf + 1;
      return true;
    }
  }
  const size_t length = std::min(available, max);
  if (length < max) end_met_ = true;
  text = {start, length};
  pos_ += length;
  return true;
}

bool DosTextReader::read_to_end() {
  while (!data_ended_ && fd_ >= 0) {
    pos_ = end_;
    fill(READ_BUFFER_SIZE);
  }
  pos_ = end_;
  end_met_ = true;
  return fd_ >= 0 && !cut_short_;
}

bool reads_back_whole(const std::string& path) {
  try {
    DosTextReader reader(path);
    return reader.is_open() && reader.read_to_end();
  } catch (const std::bad_alloc&) {
    return false;
  }
}

void DosTextWriter::write(std::string_view text) {
  while (!text.empty()) {
    const void* found = std::memchr(text.data(), '\n', text.size());
    if (found == nullptr) {
      buffer_.append(text);
      break;
    }
    const auto lf = static_cast<size_t>(static_cast<const char*>(found) - text.data());
    buffer_.append(text.data(), lf);
    buffer_.append("\r\n", 2);
    text.remove_prefix(lf + 1);
  }
  if (buffer_.size() >= WRITE_CHUNK) flush();
}

void DosTextWriter::flush() {
  out_.write(buffer_);
  buffer_.clear();
}

}  // namespace tolvek
