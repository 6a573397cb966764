// The file QONOTE edits, as lines, with the line ends it had so that a save
// writes them back the same way.
#pragma once

#include <string>
#include <vector>

namespace tolvek::family {

struct NoteFile {
  std::vector<std::string> lines{std::string()};  // never none; without line ends
  bool crlf = true;       // CR LF line ends, else LF; a new file gets CR LF
  bool ends_line = true;  // whether the last line has its line end
  bool exists = false;    // a missing file is new and empty until saved
};

// Reads path. Throws FamilyFailure when it exists but cannot be read: what
// it holds must not be overwritten unseen.
NoteFile read_note_file(const std::string& path);
// The bytes a save writes.
std::string note_file_bytes(const NoteFile& file);
// Writes the file atomically; a new one only if nothing has taken its name
// meanwhile. What failed, or empty; the file on disk is then as it was.
std::string write_note_file(const std::string& path, const NoteFile& file);
// Why a save would be refused before it is tried, or empty.
std::string save_refusal(const std::string& path);

}  // namespace tolvek::family
