/*
 * Lists a folder's matching files and views, copies, renames or deletes the current one.
 * run_file_utility draws the screen, reads a key and either moves the bar or runs a command on the
 * file under it. Copying and renaming ask for a target and go through may_proceed, which settles
 * whether an existing file may be replaced; deleting asks its own question. The work itself
 * returns an empty string or the reason it failed, which becomes the message in the frame. After
 * work on a file the folder is listed again by reload, which decides where the bar lands.
 */
#include "family/qofile/file_utility.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "family/common/family_program.h"
#include "family/common/questions.h"
#include "family/common/sizes.h"
#include "family/qofile/file_viewer.h"
#include "family/qofile/file_work.h"
#include "os/path.h"
#include "screen/drawing.h"
#include "screen/pc_keys.h"
#include "screen/screen_settings.h"
#include "screen/video.h"

namespace tolvek::family {

namespace {

constexpr int FIRST_ROW = 2;
constexpr int LIST_ROWS = 20;
constexpr int NAME_WIDTH = 41;
constexpr int SIZE_DIGITS = 13;
// The headings start with a space, so their words begin one column later. "Size" ends in column
// 58, above the last digit, and "Changed" begins in column 61, above the date.
constexpr int SIZE_HEADING_COLUMN = 54;
constexpr int DATE_HEADING_COLUMN = 60;

// The folder is kept in a form that a name can be appended to directly. current and top are
// positions in files; draw_screen fits top to current before it draws.
struct FileScreen {
  std::string folder;  // ends with "/", or empty for the current one
  std::string filter;
  std::vector<ListedFile> files;
  int current = 0;
  int top = 0;
  std::string message;
};

bool same_ignoring_case(const std::string& a, const std::string& b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    // The casts matter: a char above 127 may be negative, and std::tolower is undefined for such
    // values.
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

// A filter with a "/" would reach into another folder, where the names
// listed would not be the files that the work on them names.
bool filter_is_a_path(const FileScreen& s) { return s.filter.find('/') != std::string::npos; }

// Lists the folder anew with `chosen` as the current file: that name, else
// one that differs only in case, else the one at the same place.
void reload(FileScreen& s, const std::string& chosen) {
  // With a path as filter the list stays empty, and empty_list_message then gives the reason.
  s.files = filter_is_a_path(s) ? std::vector<ListedFile>{} : list_matching_files(s.folder, s.filter);
  const int n = static_cast<int>(s.files.size());
  auto at = std::ranges::find(s.files, chosen, &ListedFile::name);
  if (at == s.files.end()) {
    at = std::ranges::find_if(s.files, [&](const ListedFile& f) { return same_ignoring_case(f.name, chosen); });
  }
  // When no name matches, the old place is kept within the list: with the last of 5 files gone,
  // place 4 becomes 3. For an empty list the inner max keeps the upper bound at 0, as clamp needs
  // it not below the lower one.
  s.current = at != s.files.end() ? static_cast<int>(at - s.files.begin()) : std::clamp(s.current, 0, std::max(n - 1, 0));
}

std::string shown_folder(const FileScreen& s) {
  if (!s.folder.empty()) return s.folder;
  char here[PATH_MAX];
  // If the current folder cannot be told, "./" still names it.
  return ::getcwd(here, sizeof here) != nullptr ? std::string(here) + "/" : "./";
}

std::string date_text(time_t when) {
  char text[32];
  std::tm local{};
  ::localtime_r(&when, &local);
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}

// The causes are tried from the filter to the folder to the names, and the first that holds is
// told. "No file matches" is thus said only of a folder that exists and can be read.
std::string empty_list_message(const FileScreen& s) {
  if (filter_is_a_path(s)) return "The filter " + s.filter + " is a path, not a name pattern such as *.TXT";
  struct stat st {};
  const std::string folder = shown_folder(s);
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return "No folder " + folder;
  if (::access(folder.c_str(), R_OK | X_OK) != 0) return "Cannot read " + folder + ": " + std::strerror(errno);
  return "No file in " + folder + " matches " + s.filter;
}

void draw_row(const FileScreen& s, int i) {
  // File s.top stands on FIRST_ROW: with top at 10, file 12 goes on row 2 + 12 - 10 = 4.
  const int row = FIRST_ROW + i - s.top;
  const ListedFile& f = s.files[static_cast<size_t>(i)];
  // The names under the frame's title, the sizes and dates under theirs.
  std::string line = "   " + f.name.substr(0, NAME_WIDTH);
  line.resize(NAME_WIDTH + 3, ' ');
  const std::string size = grouped(f.size);
  // The size is set against the right of 13 places. The comparison comes first because the
  // subtraction is unsigned and would wrap for a longer number, which instead pushes the date to
  // the right.
  line += std::string(size.size() < SIZE_DIGITS ? SIZE_DIGITS - size.size() : 0, ' ') + size + "  " + date_text(f.modified);
  // A usual line has 44 + 13 + 2 + 16 = 75 characters and is padded to the frame's 76; a longer
  // one is cut, so it cannot overwrite the border.
  line.resize(FRAME_INSIDE_WIDTH, ' ');
  if (i == s.current) {
    put_text_reversed(line, row, FRAME_INSIDE_COLUMN, ENTRY_LABEL);
  } else {
    put_text(line, row, FRAME_INSIDE_COLUMN, ENTRY_LABEL);
  }
}

void draw_screen(FileScreen& s) {
  clear_work_area();
  show_family_status("<F1>=Help", "FILE UTILITIES");
  const int n = static_cast<int>(s.files.size());
  // The page scrolls no further than it must: with current at 25, top may be 6 to 25, so a top of
  // 0 becomes 6 and the file shows on the last of the 20 rows.
  s.top = std::clamp(s.top, std::max(s.current - LIST_ROWS + 1, 0), s.current);
  // Only a missing message is filled in, so the result of the last command, such as a deletion
  // that emptied the list, is still shown.
  if (n == 0 && s.message.empty()) s.message = empty_list_message(s);
  draw_family_frame(FIRST_ROW - 1, LIST_ROWS + 2, "Name", s.message);
  put_text(" Size ", FIRST_ROW - 1, SIZE_HEADING_COLUMN, ENTRY_MESSAGE);
  put_text(" Changed ", FIRST_ROW - 1, DATE_HEADING_COLUMN, ENTRY_MESSAGE);
  for (int i = s.top; i < std::min(s.top + LIST_ROWS, n); ++i) draw_row(s, i);
  show_family_keys("Enter = View   C = Copy   R = Rename   D = Delete   F1 = Help   Esc = Leave");
  fill_span(24, 0, 80, ENTRY_HELP);
  std::string where = " " + shown_folder(s) + s.filter;
  // The end of a long path is kept, as it holds the filter: 4 characters of " ..." and the last 58
  // make 62.
  if (where.size() > 62) where = " ..." + where.substr(where.size() - 58);
  put_text(where + "   " + (n == 1 ? "1 file" : grouped(static_cast<uint64_t>(n)) + " files"), 24, 1, ENTRY_HELP);
  set_cursor(24, 79);
}

// The file a typed name names, or empty when left with Esc or nothing typed.
// The answer starts empty: typing over the old name would keep its tail.
std::string ask_target(const FileScreen& s, const std::string& caption, const std::string& name) {
  std::string typed;
  // The old name typed again counts as no target, since the file would be its own target. Callers
  // take the empty result as a refusal.
  if (!ask_for_text(caption, typed) || typed.empty() || typed == name) return {};
  return path_in(s.folder, typed);
}

// Tolvek holds the records of this file in memory and saves them over it:
// the questions say so, for what is done to it here is lost then. They name
// files without their folder, which would push the question off the row.
std::string collection_note(const std::string& path) {
  // The note starts with a space so that it can follow a file name directly; callers test it for
  // empty to choose the plain question.
  return is_open_collection(path) ? " is the collection open in Tolvek." : std::string();
}

// Asks whether the work may be done, and whether an existing target may be
// replaced. False when the user says no.
bool may_proceed(const std::string& question, const std::string& yes, const std::string& target,
                 ExistingFile& existing) {
  // Set before any question, so callers may pass it uninitialised. It becomes replace only after a
  // yes, so a target that appears after the name_taken check still goes to the work as keep.
  existing = ExistingFile::keep;
  if (name_taken(target)) {
    const std::string note = collection_note(target);
    const std::string replace = note.empty() ? target + " already exists. Replace it?"
                                             : name_part(target) + note + " Replace it?";
    if (!ask_yes_no(replace, "Replace " + target)) return false;
    existing = ExistingFile::replace;
  }
  // Agreeing to replace is not enough: the work itself is asked about as well, and both need a
  // yes.
  return ask_yes_no(question, yes);
}

// The new name to show as current, when the file is in the folder listed.
std::string name_in_folder(const FileScreen& s, const std::string& path) {
  // Without a slash rfind gives npos, and npos + 1 is 0, so the folder is empty, just as s.folder
  // is for the current one. With s.folder "docs/", "docs/A.TXT" gives "A.TXT". The folders are
  // compared as text, so another spelling of the same folder counts as a different one.
  const std::string folder = path.substr(0, path.rfind('/') + 1);
  return folder == s.folder ? path.substr(folder.size()) : std::string();
}

void copy_current(FileScreen& s) {
  // The name is copied because reload replaces s.files. The caller has checked that the list is
  // not empty.
  const std::string name = s.files[static_cast<size_t>(s.current)].name;
  const std::string from = s.folder + name;
  const std::string to = ask_target(s, "Copy " + name + " to (a new name, or a path):", name);
  ExistingFile existing;
  // The empty target is tested first, so no question is asked about it, and existing is read only
  // after may_proceed has set it.
  if (to.empty() || !may_proceed("Copy " + name + " to " + to + "?", "Make the copy", to, existing)) {
    s.message = "Nothing copied";
    return;
  }
  const std::string failed = copy_file(from, to, existing);
  s.message = failed.empty() ? "Copied " + name + " to " + to : failed;
  // A copy made in the listed folder becomes the current file; after a failure or a copy
  // elsewhere, the bar stays on the source.
  reload(s, failed.empty() && !name_in_folder(s, to).empty() ? name_in_folder(s, to) : name);
}

void rename_current(FileScreen& s) {
  const std::string name = s.files[static_cast<size_t>(s.current)].name;
  const std::string from = s.folder + name;
  const std::string to = ask_target(s, "Rename " + name + " to (a new name, or a path):", name);
  ExistingFile existing;
  // This note is about the file being renamed; may_proceed adds its own for a target that would be
  // replaced.
  const std::string note = collection_note(from);
  const std::string question = note.empty() ? "Rename " + name + " to " + to + "?"
                                            : name + note + " Rename it to " + name_part(to) + "?";
  if (to.empty() || !may_proceed(question, "Rename the file", to, existing)) {
    s.message = "Nothing renamed";
    return;
  }
  const std::string failed = rename_file(from, to, existing);
  s.message = failed.empty() ? "Renamed " + name + " to " + to : failed;
  // A file moved to another folder gives an empty name, which matches nothing, so the bar keeps
  // its place in the list. After a failure it stays on the old name.
  reload(s, failed.empty() ? name_in_folder(s, to) : name);
}

void delete_current(FileScreen& s) {
  const std::string name = s.files[static_cast<size_t>(s.current)].name;
  const std::string note = collection_note(s.folder + name);
  const std::string question = note.empty() ? "Delete " + name + " for good?" : name + note + " Delete it for good?";
  if (!ask_yes_no(question, "Delete " + name)) {
    s.message = "Nothing deleted";
    return;
  }
  const std::string failed = delete_file(s.folder + name);
  s.message = failed.empty() ? "Deleted " + name : failed;
  // Once the file is deleted its name is no longer found, so the bar keeps its place and the next
  // file comes under it, unless another name differs only in case. If deleting failed, the file is
  // found and stays current.
  reload(s, name);
}

void move(FileScreen& s, uint8_t scan) {
  const int last = static_cast<int>(s.files.size()) - 1;
  switch (scan) {
    case SCAN_UP: s.current = std::max(s.current - 1, 0); break;
    case SCAN_DOWN: s.current = std::min(s.current + 1, last); break;
    case SCAN_PGUP: s.current = std::max(s.current - LIST_ROWS, 0); break;
    case SCAN_PGDN: s.current = std::min(s.current + LIST_ROWS, last); break;
    case SCAN_HOME: s.current = 0; break;
    case SCAN_END: s.current = last; break;
    default: break;
  }
}

// 'V', 'C', 'R' or 'D' for the keys that work on the current file, else 0.
int command_of(Key key) {
  if (key.ch == KEY_ENTER) return 'V';
  // A character of 0 marks a key known only by its scan code; of these, Del alone is a command,
  // and the rest are left to move.
  if (key.ch == 0) return key.scan == SCAN_DEL ? 'D' : 0;
  const int upper = std::toupper(key.ch);
  return std::string_view("VCRD").find(static_cast<char>(upper)) != std::string_view::npos ? upper : 0;
}

void run_file_utility(const Arguments& arguments) {
  FileScreen s;
  // folder_of gives the form that FileScreen needs, so the commands can join folder and name
  // without adding a slash.
  s.folder = folder_of(!arguments.empty() ? arguments[0] : "");
  // An empty filter argument counts as none, which lets a file be named after it without choosing
  // a filter.
  s.filter = arguments.size() > 1 && !arguments[1].empty() ? arguments[1] : "*.*";
  reload(s, arguments.size() > 2 ? arguments[2] : "");
  for (;;) {
    draw_screen(s);
    const Key key = read_key();
    if (key.ch == KEY_ESC) return;
    if (key.ch == 0 && key.scan == SCAN_F1) {
      show_family_help();
      continue;
    }
    const int command = command_of(key);
    if (command == 0) {
      // Characters that are no command are dropped here; only keys without a character can move
      // the bar.
      if (key.ch == 0) move(s, key.scan);
      continue;
    }
    // The message outlasts movement and F1, and is cleared only when a command begins.
    s.message.clear();
    // The commands take s.files at s.current without a check of their own, so none may start on an
    // empty list.
    if (s.files.empty()) continue;
    const std::string name = s.files[static_cast<size_t>(s.current)].name;
    switch (command) {
      case 'V':
        // view_file's text becomes the message, and the folder is read again so that changes made
        // meanwhile show in the list.
        s.message = view_file(s.folder + name);
        reload(s, name);
        break;
      case 'C': copy_current(s); break;
      case 'R': rename_current(s); break;
      case 'D': delete_current(s); break;
      default: break;
    }
  }
}

// An empty result accepts the arguments; only their number is checked, as a wrong folder or filter
// is explained on the screen by empty_list_message.
std::string check_file_arguments(const Arguments& arguments) {
  if (arguments.size() > 3) {
    return "takes a folder, a filter and a file name at most, was given " + std::to_string(arguments.size()) +
           " arguments";
  }
  return {};
}

}  // namespace

// The fields are named in the order FamilyProgram declares them, as C++ requires. The texts are
// literals, so the views to them stay valid for the whole run.
const FamilyProgram QOFILE = {
    .name = "QOFILE",
    .title = "QOFILE",
    .usage = "[folder [filter [file]]]",
    .help = {"Lists the files of a folder that the filter matches (*.* when",
             "none is given), the file named last chosen, and works on them:",
             "",
             "Up, Down, PgUp, PgDn, Home, End  choose a file",
             "Enter or V  view it: a collection record by record, any other",
             "            file line by line (Tab switches); Esc back to the list",
             "C  copy it      R  rename or move it      D or Del  delete it",
             "",
             "Each asks first, and asks again before it replaces a file. A copy",
             "is made whole or not at all; what fails is said, nothing changed.",
             "Esc  leave"},
    .check_arguments = check_file_arguments,
    .run = run_file_utility,
};

}  // namespace tolvek::family
