// DOS text-mode files: on disk a line ends with CR LF and a Ctrl-Z ends the
// file; in memory a line ends with a single line feed.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "os/atomic_file.h"
#include "os/file_identity.h"
#include "os/scratch_array.h"

namespace tolvek {

inline constexpr char DOS_END_OF_FILE = 26;  // Ctrl-Z

// The first line feed in [p, p + n), or null; sixteen bytes at a time, as
// lines are short and a call of memchr per line costs more than the search.
inline const char* find_line_feed(const char* p, size_t n) {
  for (; n >= 16; p += 16, n -= 16) {
    uint64_t low, high;
    std::memcpy(&low, p, 8);
    std::memcpy(&high, p + 8, 8);
    constexpr uint64_t ONES = 0x0101010101010101u;
    const auto flags = [](uint64_t word) {
      const uint64_t x = word ^ (ONES * '\n');
      return (x - ONES) & ~x & (ONES * 0x80);  // the lowest flag is exact
    };
    if (const uint64_t found = flags(low)) return p + (std::countr_zero(found) >> 3);
    if (const uint64_t found = flags(high)) return p + 8 + (std::countr_zero(found) >> 3);
  }
  for (; n > 0; ++p, --n) {
    if (*p == '\n') return p;
  }
  return nullptr;
}

// How a large read is split: into at most `parts` pieces, none smaller
// than `min_piece` bytes, read `threads` at once (0: all of them).
struct ReadSplit {
  size_t parts;
  size_t min_piece;
  size_t threads = 0;
};

// Several pieces for each of the machine's cores, none smaller than it
// pays for.
ReadSplit machine_read_split();

class DosTextReader {
 public:
  // Opens path for reading; is_open() is false when it cannot or when it is
  // not a regular file (a directory, a FIFO, a device).
  explicit DosTextReader(const std::string& path, ReadSplit split = machine_read_split());
  ~DosTextReader();
  DosTextReader(const DosTextReader&) = delete;
  DosTextReader& operator=(const DosTextReader&) = delete;

  bool is_open() const { return fd_ >= 0; }
  // The file's size when it was opened: a guide to how much will be read.
  size_t size_hint() const { return size_hint_; }
  // The file open here, whatever its name names by now.
  FileIdentity identity() const { return file_identity(fd_); }

  // Reads as fgets does: at most `max` characters (max > 0), up to and
  // including the first line feed. The text stays valid until the next call.
  // False when nothing was left to read.
  bool read_line(size_t max, std::string_view& text);
  // Whether a read has met the end of the file: one that ran out of
  // characters, not one that stopped at a line feed or at `max`.
  bool end_met() const { return end_met_; }
  // Whether any NUL byte has been read so far: a reader of texts need not
  // look for one in each line otherwise.
  bool holds_nul() const { return holds_nul_; }
  // Whether text was lost to the reads so far: bytes after a Ctrl-Z, or a
  // read error.
  bool dropped() const { return dropped_; }
  // Whether a carriage return without its line feed was read; exact once
  // the end has been met.
  bool holds_bare_cr() const { return carriage_returns_ != line_end_pairs_; }
  // Reads on to the end. True when the whole file was read: no read error
  // and no Ctrl-Z before its physical end.
  bool read_to_end();

  // For a reader that scans lines itself: the bytes read and not yet taken,
  // at least `wanted` of them (up to BUFFER_SIZE) unless the data ends
  // first. SLACK bytes after them may be read too. A window this small is
  // still in the cache when the parse reads what was just copied into it,
  // which on two cores gains more than larger windows save in waits, and
  // the load holds little more than the file's own size at its peak.
  static constexpr size_t BUFFER_SIZE = 4 << 20;
  static constexpr size_t SLACK = 64;
  std::string_view peek(size_t wanted);
  // Whether what peek() gives is all that is left.
  bool data_ended() const { return data_ended_; }
  // Takes `count` of those bytes, with `pairs` CR LF line ends among them;
  // `end_met` as a read that ran out of characters says.
  void take(size_t count, size_t pairs, bool end_met);

  // Up to `size` bytes at `offset` into `data`, as they are, with no Ctrl-Z
  // or NUL looked for: all of them unless the data ends or a read fails,
  // or only what one read brings unless `whole`. Also for a reader that
  // splits a whole file itself, before anything else is read.
  struct ReadAt {
    size_t got = 0;
    bool ended = false;   // the data ended, or
    bool failed = false;  // a read failed
  };
  ReadAt read_at(char* data, size_t size, size_t offset, bool whole = true) const;
  // Passes over the first `count` bytes of the file, read with read_at and
  // taken by the caller: without a Ctrl-Z or NUL, holding `carriage_returns`
  // carriage returns, `pairs` of them in CR LF line ends.
  void skip_taken(size_t count, size_t carriage_returns, size_t pairs);

 private:
  // Makes at least `wanted` bytes available from pos_, unless the data ends.
  void fill(size_t wanted);
  struct Piece;
  // Reads into `data` at offset_ + `from`; `whole` reads on until the piece
  // is full or the data ends.
  Piece read_piece(char* data, size_t size, size_t from, bool whole) const;
  // Adds a piece read right after the data so far; false when the data
  // ends with it.
  bool absorb(const Piece& piece);

  int fd_ = -1;
  ReadSplit split_;
  size_t size_hint_ = 0;
  size_t offset_ = 0;  // in the file, of the byte after those read
  ScratchArray<char> buffer_;
  bool huge_pages_ = false;
  size_t pos_ = 0;
  size_t end_ = 0;
  bool data_ended_ = false;  // end_ is the end of the data
  bool cut_short_ = false;   // by a Ctrl-Z or a read error
  bool end_met_ = false;
  bool holds_nul_ = false;
  bool dropped_ = false;
  size_t carriage_returns_ = 0;  // in the data before any Ctrl-Z
  size_t line_end_pairs_ = 0;    // CR LF read as a line feed
};

// The carriage returns in [p, p + n).
size_t count_carriage_returns(const char* p, size_t n);

// A descriptor of path opened for reading when it is a regular file, else -1.
// Never blocks on a FIFO.
int open_regular_file(const std::string& path);
// Whether path opens for reading as a regular file (checked before a load).
bool opens_for_reading(const std::string& path);
// Whether path opens and reads to its physical end as a text file.
bool reads_back_whole(const std::string& path);

// How a long text is written: cut into chunks of `chunk` bytes that up to
// `helpers` threads expand while this one writes them out in turn. A text
// shorter than two chunks is expanded here.
struct WriteSplit {
  size_t helpers;
  size_t chunk;
};

// A helper per core but this one, with chunks sized by measurement.
WriteSplit machine_write_split();

// Writes text through an AtomicFileWriter, each line feed as CR LF.
class DosTextWriter {
 public:
  explicit DosTextWriter(AtomicFileWriter& out, WriteSplit split = machine_write_split())
      : out_(out), split_(split) {}

  // Throws std::bad_alloc.
  void write(std::string_view text);
  // The texts one after another, as write() would write them in turn.
  void write(std::span<const std::string_view> texts);
  // Hands what is buffered to the file; call it before committing.
  void flush();

 private:
  void write_split(std::span<const std::string_view> texts, size_t size);

  AtomicFileWriter& out_;
  WriteSplit split_;
  // The expanded chunks, kept for the next long text.
  ScratchArray<char> ring_;
  ScratchArray<char> buffer_;
  size_t used_ = 0;
};

}  // namespace tolvek
