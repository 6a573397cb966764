#include "records/short_lines.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "records/line_read.h"

namespace tolvek {

namespace {

// Bit i set where p[i] equals c, for the 64 bytes from p.
uint64_t bytes_equal(const char* p, char c) {
#if defined(__SSE2__)
  const __m128i wanted = _mm_set1_epi8(c);
  uint64_t bits = 0;
  for (int i = 0; i < 4; ++i) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
    bits |= uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, wanted)))} << (16 * i);
  }
  return bits;
#else
  uint64_t bits = 0;
  for (int i = 0; i < 64; ++i) bits |= uint64_t{p[i] == c} << i;
  return bits;
#endif
}

// The bits set, inline: without a population count instruction the
// library's call costs more than these steps.
size_t bit_count(uint64_t x) {
  x -= (x >> 1) & 0x5555555555555555u;
  x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
  x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
  return static_cast<size_t>((x * 0x0101010101010101u) >> 56);
}

// Where the line feeds and carriage returns are among 64 bytes, and how
// many bits are set: in words on any processor, in one register each where
// it has the instructions.
struct WordMasks {
  static uint64_t equal(const char* p, char c) { return bytes_equal(p, c); }
  static size_t count(uint64_t x) { return bit_count(x); }
};

#if defined(__x86_64__)
#define TOLVEK_BLOCK_TARGET __attribute__((target("avx512f,avx512bw,avx512vbmi2,bmi,bmi2,popcnt")))
struct BlockMasks {
  TOLVEK_BLOCK_TARGET static uint64_t equal(const char* p, char c) {
    return _mm512_cmpeq_epi8_mask(_mm512_loadu_si512(p), _mm512_set1_epi8(c));
  }
  TOLVEK_BLOCK_TARGET static size_t count(uint64_t x) { return _mm_popcnt_u64(x); }
};
#endif

// Reads up to 63 bytes past `end`.
template <class Masks>
std::optional<PartCount> count_lines(const char* begin, const char* end, size_t width) {
  // Line feeds within one step are fewer than 64 bytes apart.
  if (width < 64) return std::nullopt;
  const auto size = static_cast<size_t>(end - begin);
  size_t line_feeds = 0, pairs = 0;
  ptrdiff_t last = -1;  // the line feed before begin, or where its read starts
  uint64_t cr_before = 0;
  for (size_t at = 0; at < size; at += 64) {
    uint64_t lf = Masks::equal(begin + at, '\n');
    const uint64_t cr = Masks::equal(begin + at, '\r');
    uint64_t odd = Masks::equal(begin + at, '\0') | Masks::equal(begin + at, DOS_END_OF_FILE);
    if (size - at < 64) {
      lf &= (uint64_t{1} << (size - at)) - 1;
      odd &= (uint64_t{1} << (size - at)) - 1;
    }
    if (odd != 0) return std::nullopt;
    const uint64_t pair_ends = lf & (cr << 1 | cr_before);
    cr_before = cr >> 63;
    if (lf == 0) continue;
    const auto first = static_cast<ptrdiff_t>(at) + std::countr_zero(lf);
    if (static_cast<size_t>(first - last - 1) > width) return std::nullopt;
    last = static_cast<ptrdiff_t>(at) + 63 - std::countl_zero(lf);
    line_feeds += Masks::count(lf);
    pairs += Masks::count(pair_ends);
  }
  return PartCount{line_feeds, size - pairs};
}

#if defined(__x86_64__)
TOLVEK_BLOCK_TARGET __attribute__((flatten)) std::optional<PartCount> count_by_block(const char* begin,
                                                                                     const char* end, size_t width) {
  return count_lines<BlockMasks>(begin, end, width);
}
#endif

// Moves p past `skip` lines and out past the bytes they keep.
void skip_lines(const char*& p, char*& out, size_t skip) {
  for (size_t k = 0; k < skip; ++k) {
    const auto* line_feed = static_cast<const char*>(std::memchr(p, '\n', READ_MAX + 1));
    const auto length = static_cast<size_t>(line_feed - p);
    out += length - (length > 0 && p[length - 1] == '\r') + 1;
    p = line_feed + 1;
  }
}

// The line feeds come from masks held in locals: a reader's state that the
// stored bytes might alias, as far as the compiler knows, was loaded again
// after each store.
ShortBuilt build_by_line(const char* p, size_t skip, char* out, std::span<RecordText> records, int field_count) {
  skip_lines(p, out, skip);
  const char* step = p;
  uint64_t flags = bytes_equal(step, '\n');
  ShortBuilt built;
  for (RecordText& record : records) {
    char* const start = out;
    for (int k = 0; k < field_count; ++k) {
      while (flags == 0) {
        step += 64;
        flags = bytes_equal(step, '\n');
      }
      const char* const line_feed = step + std::countr_zero(flags);
      flags &= flags - 1;
      const auto length = static_cast<size_t>(line_feed - p);
      const bool pair = length > 0 && p[length - 1] == '\r';
      out = store_read(out, p, length - pair);
      built.pairs += pair;
      p = line_feed + 1;
    }
    record = RecordText::in_place(start, static_cast<uint32_t>(out - start), field_count);
  }
  built.end = p;
  built.stored_end = out;
  return built;
}

#if defined(__x86_64__)
// Each block is stored whole but for its pairs' carriage returns, gathered
// in a register: on some processors the form that gathers straight into
// memory is many times slower. A record ends at every field_count-th line
// feed; where it ends among the stored bytes follows from the bytes kept
// before it.
TOLVEK_BLOCK_TARGET ShortBuilt build_by_block(
    const char* p, size_t skip, char* out, std::span<RecordText> records, int field_count) {
  skip_lines(p, out, skip);
  const char* const from = p;
  char* const out_from = out;
  const __m512i line_feeds = _mm512_set1_epi8('\n');
  const __m512i returns = _mm512_set1_epi8('\r');
  ShortBuilt built{p, out, 0};
  char* start = out;
  int left = field_count;  // line feeds the record at start still needs
  size_t r = 0;
  while (r < records.size()) {
    const __m512i bytes = _mm512_loadu_si512(p);
    uint64_t lf = _mm512_cmpeq_epi8_mask(bytes, line_feeds);
    // Shifted by one, so that a CR that ends the block meets the LF after it.
    const uint64_t lf_after = _mm512_cmpeq_epi8_mask(_mm512_loadu_si512(p + 1), line_feeds);
    const uint64_t kept = ~(_mm512_cmpeq_epi8_mask(bytes, returns) & lf_after);
    _mm512_storeu_si512(out, _mm512_maskz_compress_epi8(kept, bytes));
    auto lines = static_cast<int>(_mm_popcnt_u64(lf));
    while (lines >= left) {
      const uint64_t last = _pdep_u64(uint64_t{1} << (left - 1), lf);
      const uint64_t through = last | (last - 1);
      char* const end = out + _mm_popcnt_u64(kept & through);
      records[r++] = RecordText::in_place(start, static_cast<uint32_t>(end - start), field_count);
      start = end;
      if (r == records.size()) {
        built.end = p + _tzcnt_u64(last) + 1;
        break;
      }
      lf &= ~through;
      lines -= left;
      left = field_count;
    }
    left -= lines;
    out += _mm_popcnt_u64(kept);
    p += 64;
  }
  built.stored_end = start;
  // Every byte of the records' lines is kept but the pairs' CRs.
  built.pairs = static_cast<size_t>(built.end - from) - static_cast<size_t>(start - out_from);
  return built;
}
#endif

}  // namespace

bool short_build_runs(ShortBuild how) {
  if (how == ShortBuild::by_line) return true;
#if defined(__x86_64__)
  return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
         __builtin_cpu_supports("avx512vbmi2") && __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2") &&
         __builtin_cpu_supports("popcnt");
#else
  return false;
#endif
}

ShortBuild fastest_short_build() {
  static const ShortBuild fastest =
      short_build_runs(ShortBuild::by_block) ? ShortBuild::by_block : ShortBuild::by_line;
  return fastest;
}

std::optional<PartCount> count_short_lines(ShortBuild how, const char* begin, const char* end, size_t width) {
#if defined(__x86_64__)
  if (how == ShortBuild::by_block) return count_by_block(begin, end, width);
#endif
  return count_lines<WordMasks>(begin, end, width);
}

ShortBuilt build_short_records(ShortBuild how, const char* p, size_t skip, char* out,
                               std::span<RecordText> records, int field_count) {
#if defined(__x86_64__)
  if (how == ShortBuild::by_block) return build_by_block(p, skip, out, records, field_count);
#endif
  return build_by_line(p, skip, out, records, field_count);
}

ShortBuilt build_short_records(ShortBuild how, const char* p, size_t skip, char* out, const RecordRuns& runs,
                               size_t first, size_t last, int field_count) {
  ShortBuilt built{p, out, 0};
  runs.each_run(first, last, [&](std::span<RecordText> run) {
    const ShortBuilt part = build_short_records(how, built.end, skip, built.stored_end, run, field_count);
    built = {part.end, part.stored_end, built.pairs + part.pairs};
    skip = 0;
  });
  return built;
}

}  // namespace tolvek
