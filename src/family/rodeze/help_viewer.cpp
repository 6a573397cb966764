/*
 * Shows help files on a text screen through two loops that draw, read a key and act on it:
 * choose_from_list for lists of files or topics, read_topic for the text of one topic. run_viewer
 * opens the file it was given or falls back to a list of the help files found, and leaving one
 * level returns to the level that called it. One Finder is passed by reference through them, so
 * the text searched for survives a change of topic or file. A notice left in it appears with the
 * next screen drawn and is then cleared.
 */
#include "family/rodeze/help_viewer.h"

#include <sys/stat.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "family/common/questions.h"
#include "family/rodeze/help_text.h"
#include "screen/drawing.h"
#include "screen/pc_keys.h"
#include "screen/screen_settings.h"
#include "screen/video.h"

namespace tolvek::family {

namespace {

// The box takes rows 1 to 22, which leaves the 20 rows from 2 to 21 for text. draw_frame has the
// box's own numbers written out, so the two must change together.
constexpr int TOP_ROW = 2;
constexpr int SHOWN_ROWS = 20;
constexpr int TEXT_COLUMN = 3;
constexpr int TEXT_WIDTH = HELP_LINE_WIDTH;
constexpr int SIDE_STEP = 20;
constexpr size_t BORDER_ROOM = 70;  // characters of a title or note in the box's border

// What the viewer keeps between screens: the text to find and a notice for
// the help line.
struct Finder {
  std::string pattern;
  std::string notice;
};

std::string cut(const std::string& text, size_t width) { return text.substr(0, width); }

// The title and the foot are written over the box's border, so they must come after draw_box.
// Titles, foot and notice are cut to fit here, but `keys` is not: callers must keep it within the
// row.
void draw_frame(const std::string& title, const std::string& box_title, const std::string& foot,
                std::string_view keys, const std::string& notice) {
  clear_work_area();
  show_family_status("<F1>=Help", cut(title, 40));
  clear_window(TOP_ROW, 2, SHOWN_ROWS, 76, ' ');
  draw_box(1, 1, 78, 22);
  put_text(" " + cut(box_title, BORDER_ROOM) + " ", 1, 4, ENTRY_MESSAGE);
  put_text(" " + cut(foot, BORDER_ROOM) + " ", 22, 4, ENTRY_MESSAGE);
  fill_span(23, 0, 80, ENTRY_MENU);
  put_text(keys, 23, 2, ENTRY_MENU);
  fill_span(24, 0, 80, ENTRY_HELP);
  put_text(cut(notice, 76), 24, 2, ENTRY_HELP);
  set_cursor(24, 79);
}

// The line that puts `line` on the screen, near its top when it must move.
int top_showing(int top, int line, int count) {
  if (line < top || line >= top + SHOWN_ROWS) top = line - 2;
  return std::clamp(top, 0, std::max(count - SHOWN_ROWS, 0));
}

// Keeps the result between 0 and `last` as long as `current` is; a scan code that is no movement
// key changes nothing, so callers can pass on whatever key they have no other use for.
int moved(int scan, int current, int last, int page) {
  switch (scan) {
    case SCAN_UP: return std::max(current - 1, 0);
    case SCAN_DOWN: return std::min(current + 1, last);
    case SCAN_PGUP: return std::max(current - page, 0);
    case SCAN_PGDN: return std::min(current + page, last);
    case SCAN_HOME: return 0;
    case SCAN_END: return last;
    default: return current;
  }
}

// The scan code counts only for a key without a character; keys that have one are told apart by
// `ch`.
bool is_key(Key key, uint8_t scan) { return key.ch == 0 && key.scan == scan; }

// Asks for the text to find; false when the user leaves the question.
bool ask_pattern(Finder& finder) {
  // Edited as a copy, so that leaving the question, or answering it with nothing, keeps the
  // earlier pattern for F8.
  std::string typed = finder.pattern;
  if (!ask_for_text("Find which text? (letter case does not matter)", typed) || typed.empty()) return false;
  finder.pattern = typed;
  return true;
}

std::optional<Place> find_next(const HelpText& text, Finder& finder, Place from) {
  const std::optional<Place> hit = find_in_help(text, finder.pattern, from);
  if (!hit) finder.notice = "\"" + finder.pattern + "\" is not in this file";
  return hit;
}

// A bottom border's note, what is shown and the help file's path: where
// the border has no room for it all, the path loses its start, never the
// file's name.
std::string note_with_path(const std::string& shown, const std::string& path) {
  const std::string note = shown + "   ";
  if (note.size() + path.size() <= BORDER_ROOM) return note + path;
  constexpr std::string_view CUT = "...";
  const size_t room = BORDER_ROOM - std::min(BORDER_ROOM, note.size() + CUT.size());
  return note + std::string(CUT) + path.substr(path.size() - std::min(room, path.size()));
}

// One topic, from `at`, with the match of the finder's text there shown.
// Returns the topic last shown when the user leaves it.
size_t read_topic(const HelpText& text, Place at, bool hit, Finder& finder) {
  int top = top_showing(0, static_cast<int>(at.line), static_cast<int>(text.topics[at.topic].lines.size()));
  int side = 0;
  for (;;) {
    // Looked up again in each round, because a find may have moved `at` to another topic.
    const Topic& topic = text.topics[at.topic];
    const int count = static_cast<int>(topic.lines.size());
    const int last_top = std::max(count - SHOWN_ROWS, 0);
    const std::string lines = count == 0 ? "No text" :
        "Lines " + std::to_string(top + 1) + "-" + std::to_string(std::min(top + SHOWN_ROWS, count)) + " of " +
        std::to_string(count);
    draw_frame(topic.title, topic.title, note_with_path(lines, text.path),
               "PgDn PgUp \x18 \x19 Home End  \x1B \x1A sideways  F7=Find  F8=Again  Esc=Back", finder.notice);
    finder.notice.clear();
    for (int r = 0; r < SHOWN_ROWS && top + r < count; ++r) {
      const std::string& line = topic.lines[static_cast<size_t>(top + r)];
      // A line that ends at or before `side` is skipped: substr throws when it starts past the
      // end, and `side` has no upper limit.
      if (static_cast<int>(line.size()) > side) put_text(cut(line.substr(side), TEXT_WIDTH), TOP_ROW + r, TEXT_COLUMN, ENTRY_LABEL);
    }
    const int hit_row = static_cast<int>(at.line) - top;
    const int hit_column = static_cast<int>(at.column) - side;
    // The match is drawn a second time, reversed, over the plain text. That is done only while its
    // first character is on the screen, and it is cut at the right edge of the text.
    if (hit && !at.in_title && hit_row >= 0 && hit_row < SHOWN_ROWS && hit_column >= 0 && hit_column < TEXT_WIDTH) {
      const std::string& line = topic.lines[at.line];
      put_text_reversed(cut(line.substr(at.column, finder.pattern.size()), TEXT_WIDTH - hit_column), TOP_ROW + hit_row,
                        TEXT_COLUMN + hit_column, ENTRY_DATA);
    }
    const Key key = read_key();
    if (key.ch == KEY_ESC) return at.topic;
    std::optional<Place> found;
    if (is_key(key, SCAN_F1)) {
      show_family_help();
    } else if (is_key(key, SCAN_F7)) {
      // F7 searches from the top line shown, not from the last match.
      if (ask_pattern(finder)) found = find_next(text, finder, {at.topic, static_cast<size_t>(top), 0});
    } else if (is_key(key, SCAN_F8)) {
      if (!finder.pattern.empty() || ask_pattern(finder)) {
        // F8 must start past the match shown or it would find the same one again: after a match at
        // column 5 it starts at column 6, and after one in the title at the topic's first line.
        const Place after = at.in_title ? Place{at.topic, 0, 0, false} : Place{at.topic, at.line, at.column + 1, false};
        found = find_next(text, finder, hit ? after : Place{at.topic, static_cast<size_t>(top), 0, false});
      }
    } else if (is_key(key, SCAN_LEFT)) {
      side = std::max(side - SIDE_STEP, 0);
    } else if (is_key(key, SCAN_RIGHT)) {
      side += SIDE_STEP;
    } else if (key.ch == 0) {
      const int step = key.scan == SCAN_UP || key.scan == SCAN_DOWN ? 1 : SHOWN_ROWS;
      // `moved` is given the line count as its limit, and the min then holds top to the last full
      // page: with 50 lines, PgDn from 20 gives 40, lowered to 30.
      top = key.scan == SCAN_END ? last_top : std::min(moved(key.scan, top, count, step), last_top);
      // Once the user has moved, the old match is no longer marked, and F8 starts from the top
      // line instead of after that match.
      hit = false;
    } else if (key.ch == KEY_SPACE) {
      top = std::min(top + SHOWN_ROWS, last_top);
    }
    if (found) {
      at = *found;
      hit = true;
      top = top_showing(top, static_cast<int>(at.line), static_cast<int>(text.topics[at.topic].lines.size()));
      // A match that starts within the first 75 columns is shown unscrolled. One at column 100
      // sets side to 63, which puts it 37 columns in, with text visible on both sides.
      side = static_cast<int>(at.column) < TEXT_WIDTH ? 0 : static_cast<int>(at.column) - TEXT_WIDTH / 2;
    }
  }
}

// A list to choose from; the index chosen with Enter, or nothing for Esc.
// F7 and F8 are handed back as they are, for the caller's Find.
struct ListChoice {
  // Empty with a default `key` means Esc; empty with F7 or F8 in `key` asks the caller to search.
  std::optional<int> chosen;
  Key key{};
};

// `current` belongs to the caller, which finds the last position there even when nothing was
// chosen. F7 and F8 are handed back only when `finds` is set.
ListChoice choose_from_list(const std::string& title, const std::vector<std::string>& items, int& current,
                            const std::string& foot, std::string_view keys, const std::string& empty_note,
                            Finder& finder, bool finds) {
  // This is -1 for an empty list, hence the max with 0 wherever `last` serves as a limit.
  const int last = static_cast<int>(items.size()) - 1;
  int top = 0;
  for (;;) {
    current = std::clamp(current, 0, std::max(last, 0));
    top = top_showing(top, current, last + 1);
    draw_frame(title, title, foot, keys, finder.notice);
    finder.notice.clear();
    if (items.empty()) put_text(cut(empty_note, TEXT_WIDTH - 2), TOP_ROW, TEXT_COLUMN + 1, ENTRY_LABEL);
    for (int r = 0; r < SHOWN_ROWS && top + r <= last; ++r) {
      const std::string shown = " " + cut(items[static_cast<size_t>(top + r)], TEXT_WIDTH - 2) + " ";
      if (top + r == current) {
        put_text_reversed(shown, TOP_ROW + r, TEXT_COLUMN, ENTRY_LABEL);
      } else {
        put_text(shown, TOP_ROW + r, TEXT_COLUMN, ENTRY_LABEL);
      }
    }
    const Key key = read_key();
    if (key.ch == KEY_ESC) return {};
    if (key.ch == KEY_ENTER && !items.empty()) return {current, key};
    if (is_key(key, SCAN_F1)) {
      show_family_help();
    } else if (finds && (is_key(key, SCAN_F7) || is_key(key, SCAN_F8))) {
      return {std::nullopt, key};
    } else if (key.ch == 0) {
      current = moved(key.scan, current, std::max(last, 0), SHOWN_ROWS);
    } else if (key.ch > KEY_SPACE) {
      // The next item, round from the one after the current, with that initial.
      for (int n = 1; n <= last + 1; ++n) {
        const int i = (current + n) % (last + 1);
        const std::string& item = items[static_cast<size_t>(i)];
        if (!item.empty() && std::tolower(static_cast<unsigned char>(item[0])) == std::tolower(key.ch)) {
          current = i;
          break;
        }
      }
    }
  }
}

void browse_topics(const HelpText& text, Finder& finder) {
  std::vector<std::string> titles;
  for (const Topic& topic : text.topics) titles.push_back(topic.title);
  int current = 0;
  for (;;) {
    const std::string foot =
        note_with_path(std::to_string(titles.size()) + (titles.size() == 1 ? " topic" : " topics"), text.path);
    const ListChoice choice = choose_from_list("TOPICS", titles, current, foot,
                                               "Enter=Read  \x18 \x19 PgUp PgDn  Letter=Jump  F7=Find  F8=Again  Esc=Leave",
                                               "", finder, true);
    if (choice.chosen) {
      // A find inside read_topic can end in another topic, so the list goes on from the one last
      // shown.
      current = static_cast<int>(read_topic(text, {static_cast<size_t>(*choice.chosen), 0, 0}, false, finder));
      continue;
    }
    // choose_from_list returns an empty choice for Esc, so the default key is what ends the loop
    // here.
    if (choice.key.ch == KEY_ESC || choice.key == Key{}) return;
    if (is_key(choice.key, SCAN_F7) && !ask_pattern(finder)) continue;
    // This asks only for F8 with no pattern yet; after F7 the pattern is never empty, so the user
    // is not asked twice.
    if (finder.pattern.empty() && !ask_pattern(finder)) continue;
    // The search starts at the current topic's title, so titles can match as well as text.
    if (const std::optional<Place> hit = find_next(text, finder, {static_cast<size_t>(current), 0, 0, true})) {
      current = static_cast<int>(read_topic(text, *hit, true, finder));
    }
  }
}

void show_help_text(const HelpText& text, Finder& finder) {
  if (text.has_topics) {
    browse_topics(text, finder);
  } else {
    // read_topic indexes `topics` without a check, so a text without headings must still hold one
    // entry.
    read_topic(text, {}, false, finder);
  }
}

// Meant for a path that read_help_text has just refused: what is neither missing nor something
// other than a regular file is reported as unreadable.
std::string why_unreadable(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return "Not found: " + path;
  if (!S_ISREG(info.st_mode)) return "Not a file: " + path;
  return "Cannot be read: " + path;
}

// The help files at hand, to choose one from; `notice` says why.
void browse_help_files(Finder& finder) {
  const std::vector<std::string> files = find_help_files();
  int current = 0;
  for (;;) {
    const ListChoice choice = choose_from_list(
        "HELP FILES", files, current,
        std::to_string(files.size()) + (files.size() == 1 ? " help file found" : " help files found"),
        "Enter=Open  \x18 \x19 PgUp PgDn  Letter=Jump  F1=Help  Esc=Leave",
        "No help files here, in the family folder or along PATH.", finder, false);
    // With `finds` false, Esc is the only way to come back without a choice.
    if (!choice.chosen) return;
    const std::string& path = files[static_cast<size_t>(*choice.chosen)];
    if (const std::optional<HelpText> text = read_help_text(path)) {
      show_help_text(*text, finder);
    } else {
      finder.notice = why_unreadable(path);
    }
  }
}

void run_viewer(const Arguments& arguments) {
  Finder finder;
  const std::string path = arguments.empty() ? "" : arguments[0];
  // An empty argument counts as no file given.
  if (path.empty()) {
    finder.notice = "Choose a help file";
  } else if (const std::optional<HelpText> text = read_help_text(path)) {
    show_help_text(*text, finder);
    return;
  } else {
    finder.notice = why_unreadable(path) + "; the help files found are listed";
  }
  browse_help_files(finder);
}

// Must stay above RODEZE, whose initializer uses it: objects in one source file are initialized in
// the order they are defined.
const std::string FITTING_LINES = "Lines of up to " + std::to_string(HELP_LINE_WIDTH) + " characters fit the screen.";

std::string one_file_at_most(const Arguments& arguments) {
  return arguments.size() <= 1 ? std::string() : "takes one file at most, was given " + std::to_string(arguments.size());
}

}  // namespace

const FamilyProgram RODEZE = {
    .name = "RODEZE",
    .title = "RODEZE",
    .usage = "[FILE]",
    .help = {"Shows a help file: its list of topics, then the topic you choose.",
             "Any other text file is shown whole, as one topic. Started without a",
             "file, or with one that is not there, it lists the help files it finds",
             "here, in the family folder and along PATH.",
             "",
             "Up Down PgUp PgDn Home End  move     Enter  read the topic",
             "A letter  next topic with it first   Left Right  scroll sideways",
             "F7  find a text in the whole file    F8  find it again",
             "Esc  back to the topics, then leave",
             "",
             "A help file is plain text, named .HLP. Its first line that is not",
             "blank starts with \"## \" and a topic's title, and so does every",
             "further topic; the lines up to the next \"## \" are the topic's",
             "text, shown as written (a tab goes to the next eighth column).",
             FITTING_LINES},
    .check_arguments = one_file_at_most,
    .run = run_viewer,
};

}  // namespace tolvek::family
