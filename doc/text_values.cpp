/*
 * Fills the @NAME@ marks of a template with values taken from the program's own constants.
 * fill_file reads the template whole, filled_text replaces the marks in one pass from left to
 * right, and each mark is looked up in a table that text_values builds on first use and then
 * keeps. A mark without a value throws, which fill_file turns into a message and status 1 before
 * it opens the output, so an existing output file stays as it was.
 */
#include "text_values.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>

#include "dialog/line_editor.h"
#include "family/qomacs/macro_texts.h"
#include "family/rodeze/help_viewer.h"
#include "files/file_picker.h"
#include "os/fixed_field.h"
#include "os/module_profile.h"
#include "records/module_layout.h"
#include "records/module_defaults.h"
#include "records/record_file.h"
#include "records/record_history.h"
#include "records/record_list.h"
#include "screen/console.h"
#include "screen/screen_settings.h"
#include "screen/snapshot.h"
#include "shell/main_menu.h"
#include "shell/workspace.h"

namespace tolvek::texts {

namespace {

std::string number(size_t n) { return std::to_string(n); }

std::string spaced(std::string_view letters) {
  std::string out;
  for (const char c : letters) {
    if (!out.empty()) out += ' ';
    out += c;
  }
  return out;
}

std::vector<TextValue> make_values() {
  // The record layout is the one Tolvek sets up at its start.
  Workspace workspace;
  const WorkspaceInUse in_use(workspace);
  apply_module_defaults();
  // Read only once the workspace is in use and the defaults are applied, since the count depends
  // on that layout.
  const int fields = record_field_count();
  using S = ScreenSettings;
  // Names are views of string literals and values own their text, so the table outlives the local
  // workspace.
  return {
      {"RECORD_LINES", number(static_cast<size_t>(fields))},
      {"RECORD_LINE_MAX", number(record_read_width(fields))},
      {"NEW_FILE_RECORDS", number(NEW_FILE_RECORDS)},
      {"CTRL_TEXTS", number(CTRL_MACRO_COUNT)},
      {"CTRL_LETTERS", spaced(CTRL_MACRO_LETTERS)},
      {"CTRL_FIRST_LETTER", std::string(1, CTRL_MACRO_LETTERS.front())},
      {"CTRL_LAST_LETTER", std::string(1, CTRL_MACRO_LETTERS.back())},
      {"CTRL_TEXT_MAX", number(family::MACRO_TEXT_MAX)},
      {"FIELD_TEXT_MAX", number(TEXT_MAX)},
      {"LISTED_NAME_LENGTH", number(LISTED_NAME_LENGTH)},
      {"HELP_LINE_WIDTH", number(family::HELP_LINE_WIDTH)},
      {"QOVIEW_QOB_BYTES", number(S::SIZE)},
      {"TOLVEK_QOB_BYTES", number(ModuleProfile::SIZE)},
      {"RUN_LOG_LINES", number(S::RUN_LOG_LINES)},
      {"RUN_LOG_SLOTS", number(S::RUN_LOG_SLOTS)},
      {"RUN_LOG_SLOT_BYTES", number(S::RUN_LOG_SLOT)},
      {"RUN_LOG_FIRST_BYTE", number(S::RUN_LOG)},
      {"RUN_LOG_LAST_BYTE", number(S::RUN_LOG + S::RUN_LOG_SLOTS * S::RUN_LOG_SLOT - 1)},
      {"RUN_LOG_BEFORE_BYTE", number(S::RUN_LOG - 1)},
      {"RUN_LOG_COUNT_BYTE", number(S::RUN_LOG_COUNT)},
      {"QOVIEW_QOB_LAST_BYTE", number(S::SIZE - 1)},
      {"SCREEN_ROWS", number(SCREEN_ROWS)},
      {"SNAPSHOT_COLUMNS", number(SNAPSHOT_COLUMNS)},
      {"FILE_COLUMNS", number(MAX_LISTED_FILES / FILES_PER_COLUMN)},
      {"HISTORY_CHANGES", number(RecordHistory::MAX_ENTRIES)},
      {"HISTORY_MB", number(RecordHistory::MAX_BYTES >> 20)},
  };
}

// Digits and small letters are left out, so the @ in "a@b" starts no mark.
bool is_name_char(char c) { return (c >= 'A' && c <= 'Z') || c == '_'; }

}  // namespace

const std::vector<TextValue>& text_values() {
  static const std::vector<TextValue> values = make_values();
  return values;
}

std::string filled_text(std::string text) {
  for (size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at)) {
    size_t end = at + 1;
    while (end < text.size() && is_name_char(text[end])) ++end;
    // An empty name, the end of the text or a foreign character means no mark. Only this @ is
    // passed over, so in "@@SCREEN_ROWS@" the first stays and the second still opens a mark.
    if (end == at + 1 || end == text.size() || text[end] != '@') {
      ++at;  // an @ of the text itself
      continue;
    }
    // A view into text, valid only until the replace below.
    const std::string_view name(text.data() + at + 1, end - at - 1);
    const TextValue* found = nullptr;
    for (const TextValue& v : text_values()) {
      if (v.name == name) found = &v;
    }
    if (!found) throw std::runtime_error("no value for @" + std::string(name) + "@");
    const std::string value = found->value;
    text.replace(at, end + 1 - at, value);
    // Resuming after the value keeps an @ inside it from being read as a mark.
    at += value.size();
  }
  return text;
}

int fill_file(const char* template_path, const char* output_path) {
  std::ifstream in(template_path, std::ios::binary);
  std::string text{std::istreambuf_iterator<char>(in), {}};
  // A file that did not open has failbit without eofbit; an empty template passes and gives an
  // empty output.
  if (!in.good() && !in.eof()) {
    std::cerr << "cannot read " << template_path << "\n";
    return 1;
  }
  try {
    text = filled_text(std::move(text));
  } catch (const std::runtime_error& e) {
    std::cerr << template_path << ": " << e.what() << "\n";
    return 1;
  }
  std::ofstream out(output_path, std::ios::binary);
  out << text;
  return out.good() ? 0 : 1;
}

}  // namespace tolvek::texts
