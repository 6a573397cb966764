// A help file as RODEZE reads it: a file of topics, or any other text
// shown whole as one topic; finding a text in it; the help files at hand.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvek::family {

// A line beginning with this starts a topic; the rest of it is the title.
inline constexpr std::string_view TOPIC_MARK = "## ";

struct Topic {
  std::string title;
  std::vector<std::string> lines;  // tabs expanded, trailing blanks removed
};

struct HelpText {
  std::string path;
  bool has_topics = false;  // false: one topic, the whole file
  std::vector<Topic> topics;
};

// A file of topics when its first line that is not blank is a topic line.
HelpText parse_help_text(const std::string& path, std::string_view text);
// Nothing when the file cannot be opened as a regular file.
std::optional<HelpText> read_help_text(const std::string& path);

// Where a text was found: in a topic's title, or in its line at a column.
struct Place {
  size_t topic = 0, line = 0, column = 0;
  bool in_title = false;
};
// The first match of pattern at or after `from`, letter case ignored,
// going on from the first topic after the last one. A topic's title comes
// before its first line; a search from the top of a topic (line and
// column 0, not in_title) starts after the title.
std::optional<Place> find_in_help(const HelpText& text, std::string_view pattern, Place from);

// The help files at hand: the files named *.HLP that hold topics, in the
// current directory, the family folder and along PATH, each folder once.
std::vector<std::string> find_help_files();

}  // namespace tolvek::family
