/*
 * Loads a collection into the shared record store and streams it out as CSV. Each line of a record
 * loses its line end, becomes UTF-8 and is quoted if needed, and rows gather in one buffer that is
 * written whenever it passes the chunk size.
 */
#include "bridge/csv_export.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "bridge/cp437_text.h"
#include "bridge/collection_load.h"
#include "bridge/csv_format.h"
#include "bridge/record_columns.h"
#include "records/record_list.h"
#include "records/record_text.h"

namespace tolvek {

namespace {

constexpr size_t CHUNK = 1 << 20;

void put(std::string& chunk, std::FILE* out) {
  if (std::fwrite(chunk.data(), 1, chunk.size(), out) != chunk.size()) {
    throw std::runtime_error(std::string("cannot write the CSV: ") + std::strerror(errno));
  }
  chunk.clear();
}

}  // namespace

void export_csv(const std::string& path, std::FILE* out) {
  load_collection(path);
  std::string chunk;
  // The size is tested only after a whole row, so the spare quarter lets the last row run over
  // without a reallocation.
  chunk.reserve(CHUNK + CHUNK / 4);
  for (const std::string_view name : RECORD_COLUMNS) {
    if (name != RECORD_COLUMNS.front()) chunk += ',';
    chunk += name;
  }
  chunk += "\r\n";
  const RecordList& records = record_store().records;
  const int32_t count = loaded_record_count();
  std::string text;
  std::array<std::string_view, RECORD_COLUMNS.size()> lines;
  for (int32_t r = 0; r < count; ++r) {
    records.lines_view(r, lines);
    for (size_t k = 0; k < RECORD_COLUMNS.size(); ++k) {
      const std::string_view line = without_line_end(lines[k]);
      text.clear();
      append_cp437_as_utf8(line, text);
      if (k > 0) chunk += ',';
      append_csv_field(text, chunk);
    }
    chunk += "\r\n";
    if (chunk.size() >= CHUNK) put(chunk, out);
  }
  // Writes what is left, which for an empty collection is just the header row.
  put(chunk, out);
  // fwrite may only have filled the stream's buffer, so a full disk can first show here.
  if (std::fflush(out) != 0) {
    throw std::runtime_error(std::string("cannot write the CSV: ") + std::strerror(errno));
  }
}

}  // namespace tolvek
