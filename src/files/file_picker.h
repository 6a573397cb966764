// Choosing a record file from the default directory through the file filter:
// pages of up to 132 names in six columns, each page sorted on its own.
#pragma once

#include <string>
#include <vector>


namespace tolvek {

inline constexpr int MAX_LISTED_FILES = 132;
inline constexpr int FILES_PER_COLUMN = 22;
inline constexpr int LIST_COLUMN_STEP = 13;
// A name longer than this is kept whole but listed by its start.
inline constexpr size_t LISTED_NAME_LENGTH = 12;

// References to the names of a page; sorting moves only the references.
using NameRefs = std::vector<const std::string*>;

// What run_file_list returns instead of an index: the list was left with
// Esc or "/", or F7 asked for the next page.
inline constexpr int FILE_LIST_LEFT = -1;
inline constexpr int FILE_LIST_NEXT_PAGE = -2;

// What the user did with the picker: chose a file, left it, or there was
// no file to choose.
enum class PickResult { chosen, left, none_found };

// Lets the user choose a file; path receives the directory searched followed
// by the chosen name, which also becomes the last file name. Otherwise path
// stays as it was. A function key leaves through the program's keys.
[[nodiscard]] PickResult pick_file(std::string& path);
// Shows the page and returns the index of the name chosen with Enter, or
// FILE_LIST_LEFT; more offers F7 for the next page (FILE_LIST_NEXT_PAGE).
int run_file_list(const NameRefs& names, bool more);
// Sorts names[low] to names[high] in place by character codes.
void sort_names(NameRefs& names, int low, int high);

}  // namespace tolvek
