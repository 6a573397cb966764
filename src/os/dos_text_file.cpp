#include "os/dos_text_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cerrno>
#include <cstring>
#include <atomic>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "os/parallel_parts.h"

namespace tolvek {

namespace {

constexpr size_t READ_BUFFER_SIZE = DosTextReader::BUFFER_SIZE;
// Below this a piece is copied faster than a thread takes it on.
constexpr size_t MIN_READ_PIECE = size_t{256} << 10;
// More pieces than threads, so that a thread the machine holds back holds
// up only the piece it is on.
constexpr size_t PIECES_PER_CORE = 4;
constexpr size_t WRITE_CHUNK = 1 << 20;
// Chunks of this size expand to more than the file writer's buffer, which
// then hands them to the system without a copy.
constexpr size_t WRITE_SPLIT_CHUNK = size_t{1} << 20;
// The writes, not the expansion, take most of the time: a few helpers
// keep ahead of them.
constexpr size_t MAX_WRITE_HELPERS = 4;
// Lines are judged no shorter than this for the room a long text takes on
// disk: each line feed there adds a carriage return.
constexpr size_t EXPECTED_LINE_LENGTH = 6;

static_assert(std::endian::native == std::endian::little, "the line feed search reads words");

constexpr uint64_t ONES = 0x0101010101010101u;

// The number of carriage returns in [p, p + n), sixteen bytes at a time:
// each lane of `sums` counts up to 255 before they are added up.
size_t count_carriage_returns_in_lanes(const char* p, size_t n) {
  using Bytes = uint8_t __attribute__((vector_size(16)));
  size_t count = 0;
  while (n >= 16) {
    const size_t blocks = std::min<size_t>(n / 16, 255);
    Bytes sums{};
    for (size_t b = 0; b < blocks; ++b, p += 16) {
      Bytes block;
      std::memcpy(&block, p, 16);
      sums -= reinterpret_cast<Bytes>(block == '\r');  // all ones where it holds one
    }
    n -= blocks * 16;
    for (int lane = 0; lane < 16; ++lane) count += sums[lane];
  }
  for (; n > 0; ++p, --n) count += *p == '\r';
  return count;
}

#if defined(__x86_64__)
// The same 64 bytes at a time, in one register, where the processor can.
__attribute__((target("avx512f,avx512bw,bmi2,popcnt"))) size_t count_carriage_returns_in_blocks(const char* p,
                                                                                             size_t n) {
  const __m512i returns = _mm512_set1_epi8('\r');
  size_t count = 0;
  for (; n >= 64; p += 64, n -= 64) {
    count += _mm_popcnt_u64(_mm512_cmpeq_epi8_mask(_mm512_loadu_si512(p), returns));
  }
  const __mmask64 left = _bzhi_u64(~uint64_t{0}, static_cast<unsigned>(n));
  return count + _mm_popcnt_u64(_mm512_mask_cmpeq_epi8_mask(left, _mm512_maskz_loadu_epi8(left, p), returns));
}
#endif

// 0x80 in each byte of `word` that is a line feed, exactly.
uint64_t line_feeds_in(uint64_t word) {
  constexpr uint64_t LOW7 = ONES * 0x7F;
  const uint64_t x = word ^ (ONES * '\n');
  return ~(((x & LOW7) + LOW7) | x | LOW7);
}

// Copies [p, p + n) to out with each line feed as CR LF, eight bytes at a
// time; out has room for 2n + 8 bytes. Each piece of a word goes out as a
// whole word, the bytes past it written again by the next. Returns the end
// of what was written.
char* copy_with_crlf(const char* p, size_t n, char* out) {
  for (; n >= 8; p += 8, n -= 8) {
    uint64_t word;
    std::memcpy(&word, p, 8);
    std::memcpy(out, &word, 8);
    uint64_t found = line_feeds_in(word);
    if (found == 0) {
      out += 8;
      continue;
    }
    size_t from = 0;  // bytes of the word gone out
    do {
      const auto at = static_cast<size_t>(std::countr_zero(found) >> 3);
      out += at - from;
      out[0] = '\r';
      out[1] = '\n';
      out += 2;
      from = at + 1;
      found &= found - 1;
      if (from < 8) {
        const uint64_t rest = word >> (8 * from);
        std::memcpy(out, &rest, 8);
      }
    } while (found != 0);
    out += 8 - from;
  }
  for (; n > 0; ++p, --n) {
    if (*p == '\n') *out++ = '\r';
    *out++ = *p;
  }
  return out;
}

}  // namespace

size_t count_carriage_returns(const char* p, size_t n) {
#if defined(__x86_64__)
  static const bool in_blocks = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                                __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt");
  if (in_blocks) return count_carriage_returns_in_blocks(p, n);
#endif
  return count_carriage_returns_in_lanes(p, n);
}

int open_regular_file(const std::string& path) {
  // Non-blocking, so that a FIFO cannot hang the open; only a regular file
  // is kept, and it reads blocking as usual.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return -1;
  struct stat info {};
  const int flags = ::fcntl(fd, F_GETFL);
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || flags < 0 ||
      ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

ReadSplit machine_read_split() {
  const size_t cores = machine_cores();
  return {PIECES_PER_CORE * cores, MIN_READ_PIECE, cores};
}

DosTextReader::DosTextReader(const std::string& path, ReadSplit split) : split_(split) {
  fd_ = open_regular_file(path);
  if (fd_ < 0) return;
  struct stat info {};
  if (::fstat(fd_, &info) == 0) size_hint_ = static_cast<size_t>(info.st_size);
  // Straight from the system, so that it goes back to it at the end and
  // leaves the heap as it was.
  buffer_ = ScratchArray<char>(READ_BUFFER_SIZE + SLACK);
}

DosTextReader::~DosTextReader() {
  if (fd_ >= 0) ::close(fd_);
}

// What one piece of a read brought: its bytes up to any Ctrl-Z, and what
// they hold.
struct DosTextReader::Piece {
  size_t got = 0;       // bytes read
  size_t count = 0;     // of them before any Ctrl-Z
  bool mark = false;    // a Ctrl-Z among them
  bool ended = false;   // the data ended within the piece
  bool failed = false;  // by a read error
  bool nul = false;
  size_t carriage_returns = 0;
};

DosTextReader::Piece DosTextReader::read_piece(char* data, size_t size, size_t from, bool whole) const {
  Piece piece;
  const ReadAt read = read_at(data, size, offset_ + from, whole);
  piece.got = read.got;
  piece.ended = read.ended;
  piece.failed = read.failed;
  const void* mark = std::memchr(data, DOS_END_OF_FILE, piece.got);
  piece.mark = mark != nullptr;
  piece.count = mark ? static_cast<size_t>(static_cast<const char*>(mark) - data) : piece.got;
  piece.nul = !holds_nul_ && std::memchr(data, 0, piece.count) != nullptr;
  piece.carriage_returns = count_carriage_returns(data, piece.count);
  return piece;
}

bool DosTextReader::absorb(const Piece& piece) {
  holds_nul_ = holds_nul_ || piece.nul;
  carriage_returns_ += piece.carriage_returns;
  end_ += piece.count;
  offset_ += piece.got;
  if (piece.mark) {
    data_ended_ = true;
    cut_short_ = true;
    // A Ctrl-Z that is the last byte only marks the end, as DOS wrote it.
    char next;
    dropped_ = piece.count + 1 < piece.got || ::pread(fd_, &next, 1, static_cast<off_t>(offset_)) > 0;
    return false;
  }
  if (piece.ended) {
    data_ended_ = true;
    cut_short_ = piece.failed;
    dropped_ = piece.failed;
    return false;
  }
  return true;
}

void DosTextReader::fill(size_t wanted) {
  wanted = std::min(wanted, READ_BUFFER_SIZE);
  if (end_ - pos_ >= wanted || data_ended_ || fd_ < 0) return;
  char* const buffer = buffer_.data();
  // What is left to read fills the buffer: on huge pages, where the system
  // gives them, it is made present in a fraction of the time its pages of
  // 4 KB take.
  if (!huge_pages_ && size_hint_ >= offset_ + READ_BUFFER_SIZE) {
    ::madvise(buffer, READ_BUFFER_SIZE + SLACK, MADV_HUGEPAGE);
    huge_pages_ = true;
  }
  std::memmove(buffer, buffer + pos_, end_ - pos_);
  end_ -= pos_;
  pos_ = 0;
  while (end_ < wanted && !data_ended_) {
    const size_t room = READ_BUFFER_SIZE - end_;
    // The pieces cover what the file had left when it was opened and one
    // byte more, where the last of them meets the end.
    const size_t left = size_hint_ > offset_ ? size_hint_ - offset_ : 0;
    const size_t span = std::min(room, left + 1);
    const size_t parts = std::min(split_.parts, span / std::max<size_t>(split_.min_piece, 1));
    if (parts < 2) {
      absorb(read_piece(buffer + end_, room, 0, false));
      continue;
    }
    // Pieces read at once, each to its end; they join in file order up to
    // the first that the data ends in.
    std::vector<Piece> pieces(parts);
    char* const data = buffer + end_;
    run_pieces(parts, split_.threads > 0 ? split_.threads : parts, [&](size_t i) {
      const size_t from = span * i / parts;
      pieces[i] = read_piece(data + from, span * (i + 1) / parts - from, from, true);
    });
    for (const Piece& piece : pieces) {
      if (!absorb(piece)) break;
    }
  }
}

bool DosTextReader::read_line(size_t max, std::string_view& text) {
  fill(max + 1);
  const size_t available = end_ - pos_;
  if (available == 0) {
    end_met_ = true;
    return false;
  }
  char* const start = buffer_.data() + pos_;
  // One raw byte more than max: a CR LF pair there still ends within max.
  const size_t reach = std::min(available, max + 1);
  if (const char* found = find_line_feed(start, reach)) {
    const auto lf = static_cast<size_t>(found - start);
    if (lf > 0 && start[lf - 1] == '\r') {
      ++line_end_pairs_;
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

std::string_view DosTextReader::peek(size_t wanted) {
  fill(wanted);
  return {buffer_.data() != nullptr ? buffer_.data() + pos_ : "", end_ - pos_};
}

void DosTextReader::take(size_t count, size_t pairs, bool end_met) {
  pos_ += count;
  line_end_pairs_ += pairs;
  end_met_ = end_met_ || end_met;
}

DosTextReader::ReadAt DosTextReader::read_at(char* data, size_t size, size_t offset, bool whole) const {
  ReadAt read;
  while (read.got < size) {
    const ssize_t n = ::pread(fd_, data + read.got, size - read.got, static_cast<off_t>(offset + read.got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      read.ended = true;
      read.failed = n < 0;
      break;
    }
    read.got += static_cast<size_t>(n);
    if (!whole) break;
  }
  return read;
}

void DosTextReader::skip_taken(size_t count, size_t carriage_returns, size_t pairs) {
  offset_ += count;
  carriage_returns_ += carriage_returns;
  line_end_pairs_ += pairs;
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

bool opens_for_reading(const std::string& path) {
  const int fd = open_regular_file(path);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

bool reads_back_whole(const std::string& path) {
  try {
    DosTextReader reader(path);
    return reader.is_open() && reader.read_to_end();
  } catch (const std::bad_alloc&) {
    return false;
  }
}

WriteSplit machine_write_split() {
  return {std::min(machine_cores() - 1, MAX_WRITE_HELPERS), WRITE_SPLIT_CHUNK};
}

// The writer ring: the texts are cut into chunks of the same size, and
// helper threads expand them (each line feed to CR LF) into the slots of a
// ring, any chunk to any free slot, while this thread writes the slots out
// in chunk order and frees each once it is written. Expanding is the work
// that takes the time and writes must stay in order: so expanding runs on
// several cores at once, and the ring, two slots a helper and two more,
// keeps them busy while the file takes a chunk, in memory that does not
// grow with the collection.
void DosTextWriter::write_split(std::span<const std::string_view> texts, size_t size) {
  const size_t chunk = split_.chunk;
  // Where each chunk starts among the texts; a chunk may span several.
  struct Start {
    size_t text;
    size_t offset;
  };
  std::vector<Start> starts;
  starts.reserve(size / chunk + 1);
  size_t filled = chunk;  // of the chunk under way
  for (size_t t = 0; t < texts.size(); ++t) {
    for (size_t offset = 0; offset < texts[t].size();) {
      if (filled == chunk) {
        starts.push_back({t, offset});
        filled = 0;
      }
      const size_t step = std::min(chunk - filled, texts[t].size() - offset);
      filled += step;
      offset += step;
    }
  }
  const size_t chunks = starts.size();
  // Expands chunk c into out, which has room for twice its size and a word.
  const auto expand_chunk = [&](size_t c, char* out) {
    size_t left = c + 1 < chunks || size % chunk == 0 ? chunk : size % chunk;
    char* const begin = out;
    for (Start at = starts[c]; left > 0; at = {at.text + 1, 0}) {
      const std::string_view piece = texts[at.text].substr(at.offset, left);
      out = copy_with_crlf(piece.data(), piece.size(), out);
      left -= piece.size();
    }
    return static_cast<size_t>(out - begin);
  };
  // Each chunk has a slot of a ring, free again once its chunk is written.
  const size_t slots = std::min(chunks, 2 * split_.helpers + 2);
  const size_t slot_size = 2 * chunk + 8;
  if (ring_.size() < slots * slot_size) {
    ring_ = ScratchArray<char>();
    ring_ = ScratchArray<char>(slots * slot_size);
  }
  struct Slot {
    char* data;
    size_t used = 0;
    std::atomic<size_t> ready{0};  // the chunk it holds, plus one
  };
  std::vector<Slot> ring(slots);
  for (size_t i = 0; i < slots; ++i) ring[i].data = ring_.data() + i * slot_size;
  std::atomic<size_t> next{0};
  std::atomic<size_t> written{0};  // chunks gone to the file
  const auto expand = [&] {
    for (size_t c = next++; c < chunks; c = next++) {
      for (size_t done = written.load(); c >= done + slots; done = written.load()) written.wait(done);
      Slot& slot = ring[c % slots];
      slot.used = expand_chunk(c, slot.data);
      slot.ready.store(c + 1);
      slot.ready.notify_one();
    }
  };
  std::vector<std::jthread> helpers;
  helpers.reserve(split_.helpers);
  try {
    while (helpers.size() < std::min(split_.helpers, chunks)) helpers.emplace_back(expand);
  } catch (const std::system_error&) {
  }
  if (helpers.empty()) {
    // No thread to share the work: this one expands each chunk itself.
    char* const out = ring[0].data;
    for (size_t c = 0; c < chunks; ++c) out_.write(out, expand_chunk(c, out));
    return;
  }
  try {
    for (size_t c = 0; c < chunks; ++c) {
      Slot& slot = ring[c % slots];
      for (size_t ready = slot.ready.load(); ready != c + 1; ready = slot.ready.load()) slot.ready.wait(ready);
      out_.write(slot.data, slot.used);
      written.store(c + 1);
      written.notify_all();
    }
  } catch (...) {
    // The helpers stop at once, so that they can be joined.
    next.store(chunks);
    written.store(chunks + slots);
    written.notify_all();
    throw;
  }
}

void DosTextWriter::write(std::span<const std::string_view> texts) {
  size_t size = 0;
  for (const std::string_view text : texts) size += text.size();
  if (size >= 2 * split_.chunk && split_.helpers > 0 && split_.chunk > 0) {
    flush();
    out_.expect(size + size / EXPECTED_LINE_LENGTH);
    write_split(texts, size);
    return;
  }
  for (const std::string_view text : texts) write(text);
}

void DosTextWriter::write(std::string_view text) {
  if (text.size() >= 2 * split_.chunk && split_.helpers > 0 && split_.chunk > 0) {
    write({&text, 1});
    return;
  }
  // A long text goes through the buffer a chunk at a time.
  while (!text.empty()) {
    const std::string_view piece = text.substr(0, WRITE_CHUNK);
    text.remove_prefix(piece.size());
    // Room for the worst case, a line feed in every byte, and a word more.
    if (used_ + 2 * piece.size() + 8 > buffer_.size()) {
      flush();
      // Its pages come as they are first written: a short save touches few.
      if (buffer_.size() == 0) buffer_ = ScratchArray<char>(2 * WRITE_CHUNK + 8);
    }
    char* const start = buffer_.data();
    used_ = static_cast<size_t>(copy_with_crlf(piece.data(), piece.size(), start + used_) - start);
    if (used_ >= WRITE_CHUNK) flush();
  }
}

void DosTextWriter::flush() {
  if (used_ == 0) return;
  out_.write(buffer_.data(), used_);
  used_ = 0;
}

}  // namespace tolvek
