/*
 * Runs the disk screen as a loop over one DiskScreen: draw everything, read a key, change the
 * state, draw again. read_folder fills the listing and the space from the folder and filter texts,
 * and sort_by reorders the files already read. Both carry the chosen file over by its name,
 * because its position changes. The chosen position is what the keys move; the page follows it
 * when the screen is drawn.
 */
#include "family/qodisk/disk_screen.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

#include "dialog/line_editor.h"
#include "family/common/sizes.h"
#include "family/qodisk/disk_listing.h"
#include "screen/drawing.h"
#include "screen/pc_keys.h"
#include "screen/screen_settings.h"
#include "screen/video.h"

namespace tolvek::family {

namespace {

constexpr int BOX_TOP = 3;
constexpr int HEADER_ROW = 4;
constexpr int FIRST_ROW = 5;
constexpr int PAGE = 16;
constexpr int NAME_WIDTH = 42;
constexpr int SIZE_END = 59;  // the column after the last digit
constexpr int DATE_COLUMN = 61;

// folder and filter are the texts as given, while listing holds the forms actually searched, with
// "./" or "*.*" filled in. chosen is a position in listing.files, and 0 when there are none. order
// and descending last from one folder to the next.
struct DiskScreen {
  std::string folder, filter;
  Listing listing;
  std::optional<Space> space;
  SortOrder order = SortOrder::name;
  bool descending = false;
  size_t chosen = 0, top = 0;
  std::string message;
};

// A cut text ends in "~": 12 characters in a width of 10 keep the first 9. The width must be at
// least 1, or width - 1 wraps round.
std::string fitted(const std::string& text, size_t width) {
  return text.size() <= width ? text : text.substr(0, width - 1) + "~";
}

void read_folder(DiskScreen& s) {
  // The name is copied before the listing is replaced. If the file is gone afterwards, position_of
  // gives 0 and the first file is chosen.
  const std::string name = s.listing.files.empty() ? std::string() : s.listing.files[s.chosen].name;
  s.listing = list_files(s.folder, s.filter);
  s.space = s.listing.error.empty() ? file_system_space(s.listing.folder) : std::nullopt;
  // list_files sorts by name, so the order the user picked is applied again, and before the chosen
  // file is looked up.
  sort_files(s.listing.files, s.order, s.descending);
  s.chosen = position_of(s.listing.files, name);
  s.message = s.listing.error;
  if (s.message.empty() && s.filter.empty()) s.message = "No filter given: all files (*.*)";
}

// The folder as an absolute path, when it can be resolved.
std::string shown_folder(const std::string& folder) {
  // Given nullptr, realpath allocates the result, so it is copied and then freed here.
  char* resolved = ::realpath(folder.c_str(), nullptr);
  if (resolved == nullptr) return folder;
  std::string path = resolved;
  std::free(resolved);
  return path.ends_with('/') ? path : path + "/";
}

void draw_file(const FileEntry& f, int row, bool chosen) {
  std::string line = fitted(f.name, NAME_WIDTH);
  const std::string bytes = grouped(f.size);
  // A space goes before the line at column 2, so index 0 of the line falls in column 3, hence the
  // 3 taken off. The last digit lands at index 55, column 58, and the date starts at index 58,
  // column 61. A number over 14 characters takes room from the name instead of shifting the
  // columns.
  line.resize(static_cast<size_t>(SIZE_END - 3) - bytes.size(), ' ');
  line += bytes;
  line.resize(static_cast<size_t>(DATE_COLUMN - 3), ' ');
  line += date_text(f.modified);
  line.resize(75, ' ');
  // The chosen file as a bar across the box.
  if (chosen) {
    put_text_reversed(" " + line, row, 2, ENTRY_DATA);
  } else {
    put_text(" " + line, row, 2, ENTRY_DATA);
  }
}

// Besides drawing, this settles s.top, which the key handling leaves alone; that is why s is not
// const.
void draw_screen(DiskScreen& s) {
  const auto& files = s.listing.files;
  clear_work_area();
  show_family_status("<F1>=Help", "DISK");
  put_text(fitted("Folder " + shown_folder(s.listing.folder) + "   Filter " + s.listing.filter, 76), 1, 2, ENTRY_LABEL);
  if (s.space) {
    put_text("Disk " + size_text(s.space->total) + " in all, " + size_text(s.space->used) + " used (" +
                 percent(s.space->used, s.space->total) + "), " + size_text(s.space->free) + " free",
             2, 2, ENTRY_LABEL);
  }
  const std::string count = files.size() == 1 ? "1 file" : grouped(files.size()) + " files";
  const uint64_t total = total_size(files);
  draw_family_frame(BOX_TOP, PAGE + 3, "", count + ", " + grouped(total) + " bytes (" + size_text(total) + ")");
  put_text("Name", HEADER_ROW, 3, ENTRY_LABEL);
  put_text("Bytes", HEADER_ROW, SIZE_END - 5, ENTRY_LABEL);
  put_text("Date", HEADER_ROW, DATE_COLUMN, ENTRY_LABEL);
  // An arrow beside the column the files are sorted by, pointing the way they go.
  const int arrow_column[] = {8, SIZE_END - 7, DATE_COLUMN + 5};
  put_text(s.descending ? "\x19" : "\x18", HEADER_ROW, arrow_column[static_cast<int>(s.order)], ENTRY_MESSAGE);
  // A file off the page comes to its middle.
  if (s.chosen < s.top || s.chosen >= s.top + PAGE) {
    // With top at 0, choosing file 40 of 100 moves top to 40 - 8 = 32. In a list of 45 the next
    // line pulls it back to 29, so the last page is full.
    s.top = s.chosen > PAGE / 2 ? s.chosen - PAGE / 2 : 0;
    // The size is tested first because the subtraction is unsigned and would wrap for a short
    // list.
    if (files.size() > PAGE) s.top = std::min(s.top, files.size() - PAGE);
  }
  for (int i = 0; i < PAGE && s.top + i < files.size(); ++i) {
    draw_file(files[s.top + i], FIRST_ROW + i, s.top + i == s.chosen);
  }
  if (s.listing.error.empty() && files.empty()) put_text("No file matches", FIRST_ROW, 3, ENTRY_LABEL);
  put_text(fitted(s.message, 76), 22, 2, ENTRY_MESSAGE);
  show_family_keys("N S D = Sort by name, size, date   F = Filter   O = Folder   Esc = Leave");
  fill_span(24, 0, 80, ENTRY_HELP);
  // The list cuts names at 42 characters, so the chosen one is shown here with room for 76.
  if (!files.empty()) put_text(fitted(files[s.chosen].name, 76), 24, 2, ENTRY_HELP);
  set_cursor(24, 0);
}

void sort_by(DiskScreen& s, SortOrder order) {
  const std::string name = s.listing.files.empty() ? std::string() : s.listing.files[s.chosen].name;
  // The same key again turns the order round. A new key starts with names from A, but with the
  // largest size or the latest date first.
  s.descending = s.order == order ? !s.descending : order != SortOrder::name;
  s.order = order;
  sort_files(s.listing.files, s.order, s.descending);
  s.chosen = position_of(s.listing.files, name);
}

// Asks for a new text on rows 23 and 24, starting from `edited`; false when
// left with Esc.
bool ask(const std::string& caption, std::string edited, std::string& text) {
  show_family_keys(caption);
  fill_span(24, 0, 80, ENTRY_HELP);
  for (;;) {
    const int key = edit_line(edited, 76, 24, 2, static_cast<int>(edited.size()));
    if (key == KEY_ESC) return false;
    if (key == KEY_ENTER) break;
  }
  // edited is a copy, so text changes only on Enter. That lets the caller pass s.folder both as
  // the start and as the result.
  text = edited;
  return true;
}

void run_disk(const Arguments& arguments) {
  DiskScreen s;
  s.folder = arguments.size() > 0 ? arguments[0] : "";
  s.filter = arguments.size() > 1 ? arguments[1] : "";
  read_folder(s);
  // This comes after read_folder, because a position means something only in the sorted list.
  if (arguments.size() > 2) s.chosen = position_of(s.listing.files, arguments[2]);
  for (;;) {
    draw_screen(s);
    const Key key = read_key();
    // An empty list gives 0, since size() - 1 would wrap; chosen then stays at 0 for each movement
    // key.
    const size_t last = s.listing.files.empty() ? 0 : s.listing.files.size() - 1;
    // A message is drawn once and goes at the next key. It is cleared before the command runs, so
    // the command can set a new one.
    s.message.clear();
    if (key.ch == KEY_ESC) return;
    if (key.ch != 0) {
      switch (std::toupper(key.ch)) {
        case 'N': sort_by(s, SortOrder::name); break;
        case 'S': sort_by(s, SortOrder::size); break;
        case 'D': sort_by(s, SortOrder::date); break;
        case 'R': read_folder(s); break;
        case 'F':
          // The answer starts empty, so Enter alone asks for all files, while the folder question
          // below starts from the present folder.
          if (ask("The files to list, as *.TXT or A?.*; none = all (Enter = list, Esc = keep)", "", s.filter)) {
            read_folder(s);
          }
          break;
        case 'O':
          if (ask("The folder to list (Enter = list, Esc = keep)", s.folder, s.folder)) read_folder(s);
          break;
        default: break;
      }
      // A character key can carry a scan code too, which must not reach the movement keys below.
      continue;
    }
    switch (key.scan) {
      case SCAN_F1: show_family_help(); break;
      case SCAN_UP: s.chosen = s.chosen == 0 ? 0 : s.chosen - 1; break;
      case SCAN_DOWN: s.chosen = std::min(s.chosen + 1, last); break;
      // Positions are unsigned, so the test comes before the subtraction: PgUp from 10 goes to 0
      // and does not wrap.
      case SCAN_PGUP: s.chosen = s.chosen < PAGE ? 0 : s.chosen - PAGE; break;
      case SCAN_PGDN: s.chosen = std::min(s.chosen + PAGE, last); break;
      case SCAN_HOME: s.chosen = 0; break;
      case SCAN_END: s.chosen = last; break;
      default: break;
    }
  }
}

std::string three_arguments_at_most(const Arguments& arguments) {
  return arguments.size() <= 3 ? std::string()
                               : "takes three arguments at most (folder, filter, file), was given " +
                                     std::to_string(arguments.size());
}

}  // namespace

const FamilyProgram QODISK = {
    .name = "QODISK",
    .title = "QODISK",
    .usage = "[folder [filter [file]]]",
    .help = {"Shows the size, used and free space of the disk that holds the",
             "folder, and the files of the folder that match the filter, with",
             "their sizes, dates and total. The filter takes * for any run of",
             "characters and ? for one, letter case ignored; *.* is every file.",
             "Started with a file name, that file is chosen.",
             "",
             "Up, Down, PgUp, PgDn, Home, End  choose a file",
             "N S D  sort by name, size or date; the same key again reverses",
             "F  another filter     O  another folder     R  read again",
             "Esc  leave"},
    .check_arguments = three_arguments_at_most,
    .run = run_disk,
};

}  // namespace tolvek::family
