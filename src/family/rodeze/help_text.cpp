/*
 * Reads help files into topics, searches them, and lists the help files on disk. read_help_text
 * collects a file's text and parse_help_text splits it into cleaned lines and then topics, which
 * find_in_help walks from a given Place. find_help_files reads each candidate the same way, so a
 * file is listed only if parsing finds topics in it.
 */
#include "family/rodeze/help_text.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <set>

#include "os/directory_search.h"
#include "os/dos_text_file.h"
#include "os/path.h"

namespace tolvek::family {

namespace {

constexpr size_t TAB_WIDTH = 8;
constexpr size_t READ_PIECE = 4096;

std::string shown_line(std::string_view raw) {
  std::string line;
  for (const char c : raw) {
    if (c == '\t') {
      // Fills up to the next multiple of 8: after 3 characters 5 blanks, after 8 a full 8.
      line.append(TAB_WIDTH - line.size() % TAB_WIDTH, ' ');
    } else if (c != '\r' && c != '\n') {
      line.push_back(c);
    }
  }
  // For a line of blanks the search gives npos, and npos + 1 is 0, so the whole line goes. The
  // tests for blank lines rely on this.
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

// Lines come here already trimmed, so a mark with nothing after it has become "##" and counts as
// text.
bool is_topic_line(std::string_view line) { return line.starts_with(TOPIC_MARK); }

void drop_trailing_blank_lines(Topic& topic) {
  while (!topic.lines.empty() && topic.lines.back().empty()) topic.lines.pop_back();
}

char folded(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

size_t find_folded(std::string_view line, std::string_view pattern, size_t from) {
  // Keeps the iterator below from being moved past the end of the line.
  if (from > line.size()) return std::string_view::npos;
  const auto hit = std::search(line.begin() + static_cast<std::ptrdiff_t>(from), line.end(), pattern.begin(),
                               pattern.end(), [](char a, char b) { return folded(a) == folded(b); });
  return hit == line.end() ? std::string_view::npos : static_cast<size_t>(hit - line.begin());
}

// The folder this program was started from: the family folder, where the
// help files are installed beside it.
std::string own_folder() {
  char buffer[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer);
  // readlink cuts a long path without an error, so a full buffer is taken as a failure.
  if (n <= 0 || static_cast<size_t>(n) >= sizeof buffer) return {};
  const std::string executable(buffer, static_cast<size_t>(n));
  // At least one character is kept, so a program directly under the root gives "/".
  return executable.substr(0, std::max<size_t>(executable.rfind('/'), 1));
}

bool holds_topics(const std::string& path) {
  const std::optional<HelpText> text = read_help_text(path);
  return text && text->has_topics;
}

}  // namespace

HelpText parse_help_text(const std::string& path, std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    // A last line without a newline ends at the end of the text.
    const size_t end = std::min(text.find('\n'), text.size());
    lines.push_back(shown_line(text.substr(0, end)));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  HelpText help{path, false, {}};
  const auto first = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return !l.empty(); });
  help.has_topics = first != lines.end() && is_topic_line(*first);
  if (!help.has_topics) {
    help.topics.push_back({name_part(path), std::move(lines)});
    drop_trailing_blank_lines(help.topics.back());
    return help;
  }
  // Starts at a topic line, so topics.back() exists before the first line of text is added.
  for (auto line = first; line != lines.end(); ++line) {
    if (is_topic_line(*line)) {
      help.topics.push_back({line->substr(TOPIC_MARK.size()), {}});
      help.topics.back().title.erase(0, help.topics.back().title.find_first_not_of(' '));
    } else {
      help.topics.back().lines.push_back(std::move(*line));
    }
  }
  for (Topic& topic : help.topics) drop_trailing_blank_lines(topic);
  return help;
}

std::optional<HelpText> read_help_text(const std::string& path) {
  DosTextReader reader(path);
  if (!reader.is_open()) return std::nullopt;
  std::string text;
  std::string_view piece;
  while (reader.read_line(READ_PIECE, piece)) text += piece;
  return parse_help_text(path, text);
}

std::optional<Place> find_in_help(const HelpText& text, std::string_view pattern, Place from) {
  const size_t topics = text.topics.size();
  if (pattern.empty() || topics == 0) return std::nullopt;
  from.topic %= topics;
  // All topics once, the first of them twice: its lines before `from` last.
  for (size_t n = 0; n <= topics; ++n) {
    const size_t t = (from.topic + n) % topics;
    const Topic& topic = text.topics[t];
    // In the starting topic the title counts only when `from` is in it at column 0; on later
    // rounds it always counts.
    if ((n > 0 || from.in_title) && find_folded(topic.title, pattern, 0) != std::string_view::npos) {
      if (n > 0 || from.column == 0) return Place{t, 0, 0, true};
    }
    const std::vector<std::string>& lines = topic.lines;
    for (size_t l = n == 0 ? from.line : 0; l < lines.size(); ++l) {
      // The column applies to the starting line alone. The same Place finds the same match again,
      // so a search for the next one must start a column further.
      const size_t start = n == 0 && l == from.line ? from.column : 0;
      if (const size_t c = find_folded(lines[l], pattern, start); c != std::string_view::npos) return Place{t, l, c, false};
    }
  }
  return std::nullopt;
}

std::vector<std::string> find_help_files() {
  std::vector<std::string> folders = {"."};
  if (const std::string family = own_folder(); !family.empty()) folders.push_back(family);
  if (const char* path = std::getenv("PATH")) {
    std::string_view rest = path;
    while (!rest.empty()) {
      const size_t end = std::min(rest.find(':'), rest.size());
      if (end > 0) folders.emplace_back(rest.substr(0, end));
      rest.remove_prefix(std::min(end + 1, rest.size()));
    }
  }
  std::vector<std::string> files;
  std::set<std::string> seen;
  for (const std::string& folder : folders) {
    char resolved[4096];
    // Resolving links first lets a folder reached by two names count once; one that cannot be
    // resolved is skipped.
    if (::realpath(folder.c_str(), resolved) == nullptr || !seen.insert(resolved).second) continue;
    std::vector<std::string> here;
    const std::string directory = std::string(resolved) == "/" ? "/" : std::string(resolved) + "/";
    for (DirectorySearch search(directory + "*.HLP"); search.found(); search.next()) {
      if (holds_topics(directory + search.name())) here.push_back(directory + search.name());
    }
    // Sorted within its folder only, so files of the current directory stay ahead of the family
    // folder's and those along PATH.
    std::sort(here.begin(), here.end());
    files.insert(files.end(), here.begin(), here.end());
  }
  return files;
}

}  // namespace tolvek::family
